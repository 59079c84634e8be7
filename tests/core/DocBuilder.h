/*
 * TableRecord writes one table: the row, column and flag counts, a format, title and width for
 * each of columns 0 to cols, the kind and type, then the cells row by row. DocBuilder writes the
 * header counts and the material, then the node, element, point load, distributed load and support
 * tables. Versions below 200 have no distributed load count or table, and versions below 150 have
 * no unit texts. Any trailing bytes are appended. The optional counts and claims replace the true
 * ones, so a test can make a document whose header contradicts its contents.
 */
#pragma once
// Builds document bytes field by field, independently of the model's writer,
// so tests can make documents of older versions and damaged ones.
#include "core/DocStream.h"
#include "core/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TableRecord {
    // Sets the column count, kind and cells. Every other field keeps the default below.
    TableRecord(Int32 c, Int32 q, std::vector<std::vector<double>> rows) : cols(c), quoi(q), cells(std::move(rows)) {}

    Int32 cols = 0;
    Int32 quoi = 0;
    std::vector<std::vector<double>> cells;
    Int32 flag = 1;
    Int32 type = 0;
    std::string title = "t";
    std::string format = "12-######0.000";
    Int32 width = 40;
    // If set, these are written in place of the true counts. The column headers and cells still
    // follow cols and cells, so the record can lie about its size.
    std::optional<Int32> claimedRows, claimedCols;

    Int32 Rows() const { return static_cast<Int32>(cells.size()); }

    void Write(DocStream& s) const
    {
        const Int32 nc = claimedCols.value_or(cols);
        s.WriteInt32(claimedRows.value_or(Rows()));
        s.WriteInt32(nc);
        s.WriteInt32(flag);
        // Writes cols + 1 column headers. Header 0 is titled title alone and header j is title +
        // j, so the default title gives "t3" for column 3.
        for (Int32 j = 0; j <= cols; ++j) {
            s.WritePString(format);
            s.WritePString(j == 0 ? title : title + std::to_string(j));
            s.WriteInt32(width);
        }
        s.WriteInt32(quoi);
        s.WriteInt32(type);
        for (const auto& row : cells)
            for (Int32 j = 0; j < cols; ++j)
                s.WriteDouble(j < static_cast<Int32>(row.size()) ? row[static_cast<std::size_t>(j)] : 0.0);
    }
};

// Rows numbered 1..n of cols columns, cell (i, j) = 100 i + j.
inline std::vector<std::vector<double>> Numbered(int rows, int cols)
{
    // Numbered(2, 3) gives {101, 102, 103} and {201, 202, 203}, so every cell tells its own row
    // and column.
    std::vector<std::vector<double>> cells(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            cells[static_cast<std::size_t>(i)].push_back(100.0 * (i + 1) + (j + 1));
    return cells;
}

struct DocBuilder {
    // Version 250 is the layout read without conversion, and type 12 is the model the tests mostly
    // build.
    Int32 type = 12, version = 250;
    Int32 switches[6] = {1, 0, 1, 0, 1, 1};
    double ampli = 12.5;
    double thresholds[6] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5};
    Int32 ndim = 2, nnel = 2, ndln = 2;
    std::optional<Int32> nntu, neltu, nfextu, nfrepu, nreacu;
    // Eleven doubles, written in order after the counts.
    double material[11] = {210000, 2, 7.85, 1, 2, 3, 0.3, 1, 4, 5, 6};
    TableRecord corg{2, 1, {{0, 0}, {1, 0}, {2, 0}}};
    TableRecord conec{5, 2, {{1, 2, 10, 20, 30}, {2, 3, 40, 50, 60}}};
    TableRecord fext{3, 3, {{2, 10, 20}}};
    TableRecord frep{3, 0, {}};
    TableRecord reac{3, 4, {{1, 1, 0}, {3, 1, 1}}};
    std::string uniteLg = "cm", uniteF = "Kg";
    std::vector<std::uint8_t> trailing;

    std::vector<std::uint8_t> Bytes() const
    {
        DocStream s;
        s.WriteInt32(type);
        s.WriteInt32(version);
        for (const Int32 v : switches)
            s.WriteInt32(v);
        s.WriteDouble(ampli);
        for (const double v : thresholds)
            s.WriteDouble(v);
        s.WriteInt32(ndim);
        // Each count defaults to its table's row count, so only a set override makes the header
        // disagree with the table.
        s.WriteInt32(nntu.value_or(corg.Rows()));
        s.WriteInt32(nnel);
        s.WriteInt32(neltu.value_or(conec.Rows()));
        s.WriteInt32(ndln);
        s.WriteInt32(nfextu.value_or(fext.Rows()));
        if (version >= 200)
            s.WriteInt32(nfrepu.value_or(frep.Rows()));
        s.WriteInt32(nreacu.value_or(reac.Rows()));
        for (const double v : material)
            s.WriteDouble(v);
        corg.Write(s);
        conec.Write(s);
        fext.Write(s);
        if (version >= 200)
            frep.Write(s);
        reac.Write(s);
        if (version >= 150) {
            s.WritePString(uniteLg);
            s.WritePString(uniteF);
        }
        // Trailing bytes follow the last field. The reader is expected to ignore them.
        std::vector<std::uint8_t> bytes = s.Bytes();
        bytes.insert(bytes.end(), trailing.begin(), trailing.end());
        return bytes;
    }
};
