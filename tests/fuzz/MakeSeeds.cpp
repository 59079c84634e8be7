// Writes the seed documents of the reader's fuzzing: the example structure
// of each of the seven models at the current version, older versions of a
// truss, and meshes of a few hundred rows per table (documents of 32 to
// 102 kB, the size people work with).
#include "../core/DocBuilder.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/ModelFactory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Save(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Written(ElemFin& m)
{
    DocStream s;
    return m.PutTo(s) ? s.Bytes() : std::vector<std::uint8_t>();
}

// Nodes of a box of nx by ny by nz points 500 apart (nz 1: a plane grid),
// numbered x first, then y, then z.
struct Grid {
    int nx, ny, nz;
    double Node(int i, int j, int k) const { return 1.0 + i + nx * (j + ny * k); }
    TableRows Nodes() const
    {
        TableRows rows;
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    rows.push_back(nz > 1 ? std::vector<double>{500.0 * i, 500.0 * j, 500.0 * k}
                                          : std::vector<double>{500.0 * i, 500.0 * j});
        return rows;
    }
    // Members between neighbours along x, y and z, and the diagonals of the
    // x-y panels when asked; each row ends with `tail`.
    TableRows Members(bool diagonals, const std::vector<double>& tail) const
    {
        TableRows rows;
        auto add = [&](double a, double b) {
            std::vector<double> r = {a, b};
            r.insert(r.end(), tail.begin(), tail.end());
            rows.push_back(r);
        };
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    if (i + 1 < nx)
                        add(Node(i, j, k), Node(i + 1, j, k));
                    if (j + 1 < ny)
                        add(Node(i, j, k), Node(i, j + 1, k));
                    if (k + 1 < nz)
                        add(Node(i, j, k), Node(i, j, k + 1));
                    if (diagonals && i + 1 < nx && j + 1 < ny)
                        add(Node(i, j, k), Node(i + 1, j + 1, k));
                }
        return rows;
    }
    // The nodes of the row j = 0, each with these flags.
    TableRows Supports(const std::vector<double>& flags) const
    {
        TableRows rows;
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                std::vector<double> r = {Node(i, 0, k)};
                r.insert(r.end(), flags.begin(), flags.end());
                rows.push_back(r);
            }
        return rows;
    }
    // The nodes of the row j = ny - 1, each with this load.
    TableRows Loads(const std::vector<double>& load) const
    {
        TableRows rows;
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                std::vector<double> r = {Node(i, ny - 1, k)};
                r.insert(r.end(), load.begin(), load.end());
                rows.push_back(r);
            }
        return rows;
    }
    // Each cell of the plane grid as two triangles, or as one rectangle
    // with its corners in the plate's order.
    TableRows Cells(bool triangles) const
    {
        TableRows rows;
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                const double a = Node(i, j, 0), b = Node(i + 1, j, 0), c = Node(i, j + 1, 0),
                             d = Node(i + 1, j + 1, 0);
                if (triangles) {
                    rows.push_back({a, b, d});
                    rows.push_back({a, d, c});
                } else {
                    rows.push_back({a, c, b, d});
                }
            }
        return rows;
    }
};

// A model of that kind holding these tables, written out.
std::vector<std::uint8_t> Mesh(Int32 type, const UserTables& tables)
{
    const ElemFinRef m = NewModel(type);
    m->iElemFin();
    SetUserTables(*m, tables);
    return Written(*m);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    Module1::PrefUniteLg = "cm";
    Module1::PrefUniteF = "Kg";
    for (const Int32 type : {12, 13, 22, 23, 31, 32, 41}) {
        const ElemFinRef m = NewModel(type);
        m->iElemFin();
        m->Pesanteur = 1.0;
        const std::vector<std::uint8_t> bytes = Written(*m);
        if (bytes.empty())
            return 1;
        Save(dir, "model" + std::to_string(type), bytes);
    }
    for (const Int32 version : {149, 199, 249}) {
        DocBuilder doc;
        doc.version = version;
        if (version < 150)
            doc.conec = {4, 2, {{1, 2, 10, 20}, {2, 3, 40, 50}}};
        Save(dir, "truss" + std::to_string(version), doc.Bytes());
    }

    const Grid truss2D{25, 12, 1}, truss3D{12, 10, 5}, frame2D{9, 30, 1}, frame3D{6, 5, 6}, plane{31, 16, 1},
        plate{25, 25, 1};
    UserTables frame3DTables = {frame3D.Nodes(),
                                frame3D.Members(false, {200000, 80000, 400, 13333, 13333, 14, 10, 10, 7.8}),
                                frame3D.Loads({0, -10, 0, 0, 0, 0}), frame3D.Supports({1, 1, 1, 1, 1, 1})};
    for (std::size_t e = 0; e < frame3DTables.elements.size(); e += 3)
        frame3DTables.distributed.push_back({e + 1.0, 0, -2, 0});
    const std::pair<const char*, std::vector<std::uint8_t>> meshes[] = {
        {"truss2d-grid", Mesh(TypeCode::Truss2D, {truss2D.Nodes(), truss2D.Members(true, {200000, 12, 7.8}),
                                                  truss2D.Loads({0, -1000}), truss2D.Supports({1, 1})})},
        {"truss3d-lattice", Mesh(TypeCode::Truss3D, {truss3D.Nodes(), truss3D.Members(true, {200000, 12, 7.8}),
                                                     truss3D.Loads({0, -1000, 0}), truss3D.Supports({1, 1, 1})})},
        {"frame2d-storeys", Mesh(TypeCode::Frame2D, {frame2D.Nodes(), frame2D.Members(false, {200000, 400, 13333, 10, 7.8}),
                                                     frame2D.Loads({100, 0, 0}), frame2D.Supports({1, 1, 1})})},
        {"frame3d-storeys", Mesh(TypeCode::Frame3D, frame3DTables)},
        {"plane-mesh", Mesh(TypeCode::PlaneStress, {plane.Nodes(), plane.Cells(true), plane.Loads({0, -100}),
                                                   plane.Supports({1, 1})})},
        {"plate-mesh", Mesh(TypeCode::Plate, {plate.Nodes(), plate.Cells(false), plate.Loads({0, 0, 50}),
                                             plate.Supports({1, 1, 1})})},
    };
    for (const auto& [name, bytes] : meshes) {
        if (bytes.empty())
            return 1;
        Save(dir, name, bytes);
    }
    return 0;
}
