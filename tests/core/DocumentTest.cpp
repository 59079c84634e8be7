/*
 * Tests how the model writes a document with PutTo and reads it with GetFrom through a DocStream.
 * It covers round trips, the layout against DocBuilder's field-by-field bytes, and the conversion
 * of versions 149, 199 and 249. It also covers unit texts and the refusal of damaged, oversized
 * and truncated documents. Reading a document sets the global Module1 units, and Units puts known
 * values there first. A refusal must leave those values and the model's written bytes unchanged.
 */
#include "AllocationProbe.h"
#include "DocBuilder.h"
#include "ShapeModel.h"
#include "SpringModel.h"
#include "support/MachineMemoryAs.h"
#include "support/RecordingUi.h"

#include "core/Module1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
const std::string kDamaged = "This document is damaged or is not a document of this program.";
const std::string kUnreadable = "This document cannot be read.";

// Every test here expects PutTo to succeed when it calls this helper.
Bytes Write(ElemFin& m)
{
    DocStream s;
    EXPECT_TRUE(m.PutTo(s));
    return s.Bytes();
}

std::vector<double> Row(cArray& t, Int32 i)
{
    std::vector<double> v;
    for (Int32 j = 1; j <= t.NbColonnes; ++j)
        v.push_back(t.Get(i, j));
    return v;
}

// Sets the global units on construction only. Tests check afterwards whether reading replaced
// them.
struct Units {
    Units(const char* lg, const char* f)
    {
        Module1::PrefUniteLg = lg;
        Module1::PrefUniteF = f;
    }
};

TEST(Document, RoundTripGivesTheSameBytes)
{
    RecordingUi ui;
    Units units("cm", "Kg");
    // Fields, cells and table attributes are set away from their defaults, so a field the writer
    // or reader dropped shows up in the comparisons.
    SpringModel a;
    a.iElemFin();
    a.PrefAffFext = 0;
    a.PrefVerifData = 0;
    a.ampli = 3.25;
    a.contrainte3 = -7.5;
    a.Young = 1234.5;
    a.inertiez = 6.5;
    a.Pesanteur = 1.0;
    a.cCONECu->Put(2, 4, 0.125);
    a.cREACu->bEditable = false;
    a.cFEXTu->type = 7;
    const Bytes first = Write(a);

    // Different units before reading show that the document's "cm" and "Kg" replace them.
    Units other("mm", "N");
    SpringModel b;
    b.iElemFin();
    const cArray* nodes = b.cCORGu.get();
    DocStream s(first);
    s.SetPosition(first.size());  // GetFrom starts again at the beginning
    ASSERT_TRUE(b.GetFrom(s));
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(Module1::PrefUniteLg, "cm");
    EXPECT_EQ(Module1::PrefUniteF, "Kg");
    EXPECT_EQ(b.versionfile, 250);
    EXPECT_EQ(b.ampli, 3.25);
    EXPECT_EQ(b.PrefAffFext, 0);
    EXPECT_EQ(b.Young, 1234.5);
    EXPECT_EQ(b.cCONECu->Get(2, 4), 0.125);
    EXPECT_FALSE(b.cREACu->bEditable);
    EXPECT_EQ(b.cFEXTu->type, 7);
    EXPECT_EQ(b.cCORGu.get(), nodes);  // the tables a window may show stay the same objects
    EXPECT_EQ(Write(b), first);
}

// The reader and the writer agree with a document built field by field.
TEST(Document, LayoutOfVersion250)
{
    RecordingUi ui;
    Units units("mm", "N");
    DocBuilder doc;
    doc.corg.flag = 7;  // any value but 1 reads as not editable
    ShapeModel m = ShapeModel::Of(12);
    m.iElemFin();
    DocStream s(doc.Bytes());
    ASSERT_TRUE(m.GetFrom(s));
    EXPECT_FALSE(m.cCORGu->bEditable);
    EXPECT_EQ((std::vector<Int32>{m.NNTu, m.NELTu, m.NFEXTu, m.NFREPu, m.NREACu}),
              (std::vector<Int32>{3, 2, 1, 0, 2}));
    EXPECT_EQ(m.inertiez, 6.0);
    EXPECT_EQ(m.contrainte5, 5.5);
    EXPECT_EQ(m.PrefAffNumElem, 0);
    EXPECT_EQ(Row(*m.cCONECu, 2), (std::vector<double>{2, 3, 40, 50, 60}));
    EXPECT_EQ(m.cCONECu->TitreCol[3], "t3");
    // The model writes 0 for a table that is not editable, so the builder's flag is set to 0
    // before the bytes are compared.
    doc.corg.flag = 0;
    EXPECT_EQ(Write(m), doc.Bytes());

    // Bytes after the force unit are ignored.
    doc.trailing = {1, 2, 3};
    // A second model reads the same bytes with 3 trailing bytes added and accepts them without a
    // message.
    ShapeModel again = ShapeModel::Of(12);
    again.iElemFin();
    DocStream t(doc.Bytes());
    EXPECT_TRUE(again.GetFrom(t));
    EXPECT_TRUE(ui.log.empty());
}

TEST(Document, OlderVersionsAreConverted)
{
    RecordingUi ui;
    Units units("in", "lbf");
    {
        SCOPED_TRACE("truss of version 149");
        DocBuilder doc;
        doc.version = 149;
        // A version 149 truss has 4 element columns. Reading appends a fifth column of 0, as row 2
        // shows.
        doc.conec = {4, 2, {{1, 2, 10, 20}, {2, 3, 40, 50}}};
        ShapeModel m = ShapeModel::Of(12);
        m.iElemFin();
        DocStream s(doc.Bytes());
        ASSERT_TRUE(m.GetFrom(s));
        EXPECT_EQ(m.versionfile, 149);
        EXPECT_EQ(Row(*m.cCONECu, 2), (std::vector<double>{2, 3, 40, 50, 0}));
        EXPECT_EQ(m.NFREPu, 0);
        EXPECT_EQ(m.cFREPu->NbLignes, 0);
        EXPECT_EQ(m.cFREPu->NbColonnes, 3);
        EXPECT_EQ(m.cFREPu->quoi, 0);
        EXPECT_EQ(Module1::PrefUniteLg, "in");
        EXPECT_EQ(Module1::PrefUniteF, "lbf");
    }
    for (const Int32 type : {22, 23}) {
        SCOPED_TRACE("beam of version 199");
        DocBuilder doc;
        doc.version = 199;
        doc.type = type;
        const bool three = type == 23;
        doc.ndim = three ? 3 : 2;
        doc.ndln = three ? 6 : 3;
        doc.corg = {three ? 4 : 3, 1, Numbered(2, three ? 4 : 3)};
        doc.conec = {three ? 13 : 8, 2, Numbered(1, three ? 13 : 8)};
        doc.fext = {three ? 7 : 4, 3, {}};
        doc.reac = {three ? 7 : 4, 4, Numbered(1, three ? 7 : 4)};
        doc.uniteLg = "ft";
        if (three)  // a 3-D beam document before 250 still has its extra column 6
            doc.conec = {14, 2, Numbered(1, 14)};
        ShapeModel m = ShapeModel::Of(type);
        m.iElemFin();
        // Kept to show that conversion makes a new distributed load table rather than reusing this
        // one.
        const cArray* frep = m.cFREPu.get();
        DocStream s(doc.Bytes());
        ASSERT_TRUE(m.GetFrom(s));
        EXPECT_EQ(m.NFREPu, 0);
        EXPECT_NE(m.cFREPu.get(), frep);  // a new table of its own
        EXPECT_EQ(m.cFREPu->NbColonnes, three ? 4 : 3);
        EXPECT_EQ(m.cFREPu->quoi, 0);
        EXPECT_FALSE(m.cFREPu->bEditable);
        EXPECT_EQ(Module1::PrefUniteLg, "ft");

        // Saved again, the converted document reads back as it is.
        const Bytes saved = Write(m);
        ShapeModel n = ShapeModel::Of(type);
        n.iElemFin();
        DocStream t(saved);
        ASSERT_TRUE(n.GetFrom(t));
        EXPECT_EQ(Write(n), saved);
    }
    {
        SCOPED_TRACE("3-D beam of version 249");
        DocBuilder doc;
        doc.version = 249;
        doc.type = 23;
        doc.ndim = 3;
        doc.ndln = 6;
        doc.corg = {4, 1, Numbered(2, 4)};
        doc.conec = {14, 2, Numbered(1, 14)};
        doc.fext = {7, 3, {}};
        doc.frep = {7, 5, Numbered(1, 7)};
        doc.reac = {7, 4, Numbered(1, 7)};
        ShapeModel m = ShapeModel::Of(23);
        m.iElemFin();
        DocStream s(doc.Bytes());
        ASSERT_TRUE(m.GetFrom(s));
        // Version 249 drops column 6 (106) of the 14 columns, leaving 13. Titles move with their
        // columns, so column 6 now holds "t7".
        EXPECT_EQ(Row(*m.cCONECu, 1),
                  (std::vector<double>{101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 112, 113, 114}));
        EXPECT_EQ(m.cCONECu->TitreCol[6], "t7");
        EXPECT_EQ(m.NFREPu, 1);
    }
    {
        SCOPED_TRACE("3-D beam of version 149");
        // Version 149 has no unit texts, so the "in" set here must survive the read.
        Module1::PrefUniteLg = "in";
        DocBuilder doc;
        doc.version = 149;
        doc.type = 23;
        doc.ndim = 3;
        doc.ndln = 6;
        doc.corg = {3, 1, Numbered(2, 3)};
        doc.conec = {12, 2, Numbered(1, 12)};
        doc.fext = {7, 3, {}};
        doc.reac = {7, 4, Numbered(1, 7)};
        ShapeModel m = ShapeModel::Of(23);
        m.iElemFin();
        DocStream s(doc.Bytes());
        ASSERT_TRUE(m.GetFrom(s));
        // Version 149 widens the node table from 3 columns to 4 with a 0. From the 12 element
        // columns it drops column 6 and pads 11 to 13 with two zeros.
        EXPECT_EQ(Row(*m.cCORGu, 2), (std::vector<double>{201, 202, 203, 0}));
        EXPECT_EQ(Row(*m.cCONECu, 1),
                  (std::vector<double>{101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 112, 0, 0}));
        EXPECT_EQ(m.cFREPu->NbColonnes, 4);
        EXPECT_EQ(Module1::PrefUniteLg, "in");
    }
    {
        // Only the 3-D beam loses a column at 249. A truss keeps its 5 element columns.
        SCOPED_TRACE("truss of version 249 has the layout of 250");
        DocBuilder doc;
        doc.version = 249;
        ShapeModel m = ShapeModel::Of(12);
        m.iElemFin();
        DocStream s(doc.Bytes());
        ASSERT_TRUE(m.GetFrom(s));
        EXPECT_EQ(Row(*m.cCONECu, 1), (std::vector<double>{1, 2, 10, 20, 30}));
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST(Document, UnknownUnitTextsLeaveTheCurrentOnes)
{
    RecordingUi ui;
    Units units("dm", "ton");
    DocBuilder doc;
    doc.uniteLg = "km";
    doc.uniteF = "lbf";
    ShapeModel m = ShapeModel::Of(12);
    m.iElemFin();
    DocStream s(doc.Bytes());
    ASSERT_TRUE(m.GetFrom(s));
    // "km" is not taken, so the length unit stays "dm", while "lbf" replaces "ton".
    EXPECT_EQ(Module1::PrefUniteLg, "dm");
    EXPECT_EQ(Module1::PrefUniteF, "lbf");
    EXPECT_TRUE(ui.log.empty());
}

// One way to damage a document. model is the type ShapeModel::Of is given, 12 unless a case needs
// another.
struct Refusal {
    const char* name;
    std::function<void(DocBuilder&)> damage;
    Int32 model = 12;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const Refusal kRefusals[] = {
    {"another type code", [](DocBuilder& d) { d.type = 13; }},
    {"unknown type code", [](DocBuilder& d) { d.type = 99; }, 99},
    {"wrong NDIM", [](DocBuilder& d) { d.ndim = 3; }},
    {"wrong NDLN", [](DocBuilder& d) { d.ndln = 3; }},
    {"wrong NNEL", [](DocBuilder& d) { d.nnel = 3; }},
    {"node count not that of its table", [](DocBuilder& d) { d.nntu = 4; }},
    {"negative element count", [](DocBuilder& d) { d.neltu = -1; }},
    {"distributed-load count without rows", [](DocBuilder& d) { d.nfrepu = 1; }},
    {"element count beyond the document's bytes", [](DocBuilder& d) { d.neltu = 500'000'000; }},
    {"huge row count", [](DocBuilder& d) { d.corg.claimedRows = std::numeric_limits<Int32>::max(); }},
    {"negative row count", [](DocBuilder& d) { d.corg.claimedRows = -1; }},
    {"huge column count", [](DocBuilder& d) { d.fext.claimedCols = std::numeric_limits<Int32>::max(); }},
    {"negative column count", [](DocBuilder& d) { d.reac.claimedCols = -3; }},
    {"cells beyond the end", [](DocBuilder& d) { d.reac.claimedRows = 1000; }},
    {"huge rows of an empty table",
     [](DocBuilder& d) {
         d.frep.claimedRows = 100'000'000;
         d.frep.claimedCols = 0;
         d.frep.cols = 0;
     }},
    {"old document with many rows of no column",
     [](DocBuilder& d) {
         d.version = 149;
         d.conec = {0, 2, {}};
         d.conec.claimedRows = 100'000'000;
         d.neltu = 100'000'000;
     }},
    {"element table of too few columns", [](DocBuilder& d) { d.conec = {4, 2, Numbered(2, 4)}; }},
    {"support table of too many columns", [](DocBuilder& d) { d.reac = {4, 4, Numbered(2, 4)}; }},
    {"node table of another kind", [](DocBuilder& d) { d.corg.quoi = 2; }},
    {"support table of kind 0", [](DocBuilder& d) { d.reac.quoi = 0; }},
    {"distributed loads of kind 3", [](DocBuilder& d) { d.frep.quoi = 3; }},
    {"distributed loads of 5 columns", [](DocBuilder& d) { d.frep.cols = 5; }},
    {"control character in a title", [](DocBuilder& d) { d.fext.title = "F\x01"; }},
    {"negative width", [](DocBuilder& d) { d.conec.width = -1; }},
    {"absurd width", [](DocBuilder& d) { d.conec.width = 1'000'000; }},
    {"cell not a number", [](DocBuilder& d) { d.corg.cells[1][1] = kNaN; }},
    {"infinite amplification", [](DocBuilder& d) { d.ampli = std::numeric_limits<double>::infinity(); }},
    {"material not a number", [](DocBuilder& d) { d.material[7] = kNaN; }},
    {"3-D beam of 249 without a column 6",
     [](DocBuilder& d) {
         d.version = 249;
         d.type = 23;
         d.ndim = 3;
         d.ndln = 6;
         d.corg = {4, 1, Numbered(2, 4)};
         d.conec = {5, 2, Numbered(1, 5)};
         d.fext = {7, 3, {}};
         d.frep = {7, 5, {}};
         d.reac = {7, 4, Numbered(1, 7)};
     },
     23},
};

// A refused document: one beep and one message, nothing of the model or the
// units changed, and nothing sized from the document's counts (the largest
// request is that of the system's memory readings, of 64 kB).
void ExpectRefused(Int32 type, const Bytes& bytes, const std::string& message = kDamaged)
{
    // The model is first set apart from its defaults (ampli 77), and its bytes are taken as a
    // snapshot. Writing again after the refusal must give the same bytes.
    RecordingUi ui;
    Units units("yd", "ton");
    ShapeModel m = ShapeModel::Of(type);
    m.iElemFin();
    m.ampli = 77;
    const Bytes before = Write(m);
    DocStream s(bytes);
    // Records the largest allocation made during GetFrom alone. The bound of 256 kB shows no table
    // was sized from the damaged counts.
    AllocationProbe probe;
    const bool read = m.GetFrom(s);
    const std::size_t largest = probe.Largest();
    EXPECT_FALSE(read);
    EXPECT_FALSE(s.Ok());
    EXPECT_LT(largest, 256u * 1024u);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:" + message}));
    EXPECT_EQ(Module1::PrefUniteLg, "yd");
    EXPECT_EQ(Module1::PrefUniteF, "ton");
    EXPECT_EQ(Write(m), before);
}

TEST(Document, DamagedDocumentsAreRefused)
{
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        DocBuilder doc;
        r.damage(doc);
        ExpectRefused(r.model, doc.Bytes());
    }
}

// Tables that cannot fit in the memory there is are refused from the
// counts of the header, before a row is read: under a cgroup's limit an
// allocation does not fail, the kernel ends the process. Reading holds a
// table's cells twice for a moment: 800 kB of cells do not open in 1 MB, and
// open in 4. The counts of a damaged document are not believed: it is
// refused as damaged, whatever the memory.
TEST(Document, TablesLargerThanTheRoomAreRefusedFromTheCounts)
{
    // 20000 rows of 5 doubles is 800,000 bytes of cells. Held twice that is 1.6 MB, over 1 MB and
    // under 4 MB.
    DocBuilder doc;
    doc.conec = {5, 2, Numbered(20'000, 5)};
    {
        MachineMemoryAs room(std::uint64_t(1) << 20);
        ExpectRefused(12, doc.Bytes(), kUnreadable);
        // Under the same 1 MB each damaged document is still refused as damaged, not as
        // unreadable.
        for (const Refusal& r : kRefusals) {
            SCOPED_TRACE(r.name);
            DocBuilder damaged;
            r.damage(damaged);
            ExpectRefused(r.model, damaged.Bytes());
        }
    }
    RecordingUi ui;
    MachineMemoryAs room(std::uint64_t(4) << 20);
    ShapeModel m = ShapeModel::Of(12);
    m.iElemFin();
    DocStream s(doc.Bytes());
    ASSERT_TRUE(m.GetFrom(s));
    EXPECT_EQ(m.NELTu, 20'000);
    // The last row holds 100 × 20000 + j, showing all 20000 rows were read.
    EXPECT_EQ(Row(*m.cCONECu, 20'000), (std::vector<double>{2000001, 2000002, 2000003, 2000004, 2000005}));
    EXPECT_TRUE(ui.log.empty());
}

TEST(Document, TruncatedDocumentsAreRefusedAtEveryLength)
{
    DocBuilder current;
    DocBuilder old;
    old.version = 149;
    old.conec = {4, 2, {{1, 2, 10, 20}, {2, 3, 40, 50}}};
    for (const DocBuilder* doc : {&current, &old}) {
        const Bytes whole = doc->Bytes();
        // Every prefix from 0 bytes to one byte short is tried, for a current and an old layout.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE("version " + std::to_string(doc->version) + ", length " + std::to_string(n));
            ExpectRefused(12, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
            // Stops at the first failing length instead of repeating the same failure for every
            // longer one.
            if (HasFailure())
                return;
        }
    }
}

TEST(Document, WritingRefusesTextsTooLongForTheirLengthByte)
{
    RecordingUi ui;
    Units units("mm", "N");
    SpringModel m;
    m.iElemFin();
    // 256 characters do not fit a length byte. PutTo fails and leaves the stream empty.
    m.cFEXTu->TitreCol[2] = std::string(256, 'F');
    DocStream s;
    EXPECT_FALSE(m.PutTo(s));
    EXPECT_EQ(s.Length(), 0u);

    // 255 characters fit, but a 300-character unit text still makes writing fail with nothing
    // written.
    m.cFEXTu->TitreCol[2] = std::string(255, 'F');
    Module1::PrefUniteLg = std::string(300, 'm');
    EXPECT_FALSE(m.PutTo(s));
    EXPECT_EQ(s.Length(), 0u);

    Module1::PrefUniteLg = "mm";
    EXPECT_TRUE(m.PutTo(s));
    EXPECT_GT(s.Length(), 0u);
}

} // namespace
