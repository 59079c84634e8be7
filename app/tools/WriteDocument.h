#pragma once
// The document of a model written to a file, for the tools that make
// documents to open.
#include "core/DocStream.h"
#include "core/ElemFin.h"

#include <fstream>
#include <string>

inline bool WriteDocument(const ElemFinRef& m, const std::string& file)
{
    DocStream s;
    if (!m->PutTo(s))
        return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(s.Bytes().data()), static_cast<std::streamsize>(s.Bytes().size()));
    return static_cast<bool>(out);
}
