// Writes the files the memory-limit checks open:
//   big_documents OUTDIR
// lattice.dat: a Bars 3D document of 60 x 60 x 60 nodes 1000 apart (216,000
// nodes), joined by bars along the three axes and the cubes' diagonals
// (842,579 bars), its bottom layer held, loaded at the top; about 39 MB.
// plain.dat: 300,000,000 bytes of text, no document.
// Each opened under an address-space limit, another document open with
// unsaved changes beside it: the program must refuse, not end.
#include "core/Codes.h"
#include "core/TableBuild.h"
#include "elements/ModelFactory.h"
#include "WriteDocument.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

ElemFinRef Lattice(int n)
{
    UserTables t;
    const auto node = [n](int i, int j, int k) { return double(1 + i + n * (j + n * k)); };
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                t.nodes.push_back({1000.0 * i, 1000.0 * j, 1000.0 * k});
    const int steps[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                for (const auto& s : steps)
                    if (i + s[0] < n && j + s[1] < n && k + s[2] < n)
                        t.elements.push_back({node(i, j, k), node(i + s[0], j + s[1], k + s[2]), 210000, 500, 7.85});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            t.supports.push_back({node(i, j, 0), 1, 1, 1});
            t.loads.push_back({node(i, j, n - 1), 100.0, 50.0, -1000.0});
        }
    ElemFinRef m = NewModel(TypeCode::Truss3D);
    m->iElemFin();
    SetUserTables(*m, t);
    return m;
}

bool WritePlain(const std::string& file, long long bytes)
{
    const std::string line = "Not a document, only a long text file for the size of it.\n";
    std::ofstream out(file, std::ios::binary);
    for (long long left = bytes; left > 0 && out; left -= static_cast<long long>(line.size()))
        out.write(line.data(), static_cast<std::streamsize>(std::min<long long>(left, static_cast<long long>(line.size()))));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: big_documents OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!WriteDocument(Lattice(60), dir + "/lattice.dat") || !WritePlain(dir + "/plain.dat", 300000000LL)) {
        std::fprintf(stderr, "cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
