#pragma once
// The order in which a calculation stores and eliminates its equations: the
// nodes in reverse Cuthill-McKee order of the graph of nodes that share an
// element, the free degrees of freedom of a node together in their own
// order; the user's own order when it needs no more storage. The results
// stay in the user's numbering: only the system's storage follows this order.
#include "core/linear/Elimination.h"
#include "core/Types.h"

#include <cstdint>
#include <vector>

struct EquationOrder {
    std::vector<Int32> place;     // equation e + 1, numbered as the user's dofs, is stored at place[e]
    elimination::Spans reach;     // per place, the columns its row is stored over
    std::uint64_t cells = 0;      // cells of K stored in this order
    std::uint64_t userCells = 0;  // cells of K stored in the user's order
};

// Nodes 1..nodes with ndln degrees of freedom each, blocked[(n - 1) * ndln +
// d - 1] set for a blocked one; elementNodes holds nnel node numbers per
// element, one element after the other (a number outside 1..nodes is no node).
EquationOrder OrderEquations(Int32 nodes, Int32 ndln, Int32 nnel, const std::vector<Int32>& elementNodes,
                             const std::vector<char>& blocked);

// Bytes OrderEquations takes for a model of this size, its answer included.
std::uint64_t OrderingBytes(Int32 nodes, Int32 ndln, Int32 nnel, Int32 elements);

