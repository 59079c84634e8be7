#pragma once
// Memory that runs out in one action of the user ends that action, not the
// program. Documents size the tables, matrices and drawings, so any of them
// may ask for more than the process can have: the allocation throws
// std::bad_alloc (std::length_error for a size no storage can have), and
// the throw is caught once, where the action starts (the opening of a
// document, a menu command, a button, a paint), never through the
// framework's own code. Every table and matrix is whole after a failed
// allocation, at its old size or at none, so the document stays usable.
#include "core/Module1.h"

#include <new>
#include <stdexcept>

inline constexpr const char* kMemoryInsufficient =
    "Memory insufficient. Try to allocate more memory with the application or then to decrease the number of elements.";

// A document refused because what it will hold cannot fit, as any document
// the program cannot read.
inline constexpr const char* kDocumentUnreadable = "This document cannot be read.";

// Runs action(); false when memory ran out in it, after message (a beep and
// a box, once the memory the action held is given back; none for nullptr).
template <class Action>
bool WithinMemory(const Action& action, const char* message = kMemoryInsufficient)
{
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (message)
        Module1::MessageErreur(message);
    return false;
}
