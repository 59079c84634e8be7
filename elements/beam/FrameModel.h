#pragma once
// Frames of two-node Euler-Bernoulli beams. The plane and the space frame
// share everything but their kind (type code, title, sizes, columns,
// example), the rotation and stiffness of an element, its stresses and the
// titles of their own tables.
//
// Degrees of freedom of a node: plane u, v, θz; space u, v, w, θx, θy, θz.
// An element's are node 1's, then node 2's; in local axes u' runs along the
// element from node 1 to node 2 (LineGeometry.h).
//
// User and calculation numbering: every beam that carries a distributed load,
// and every beam under self-weight, is refined into ten sub-elements whose
// nine inner nodes carry the load as point loads. Hidden mapping columns of
// the user tables lead from user nodes and elements to calculation ones.
//
// Element result arrays: r[0 .. 2 NDLN - 1] the end values, node 1's then
// node 2's; r[2 NDLN] the length; then the coordinates of node 1 and of
// node 2 (DpltElem). A table edited since the calculation may name nodes and
// elements it never built: reads of them give zeros, silently, never the
// results of another beam.
#include "core/ElemFin.h"
#include "core/TableBuild.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

class DocStream;
struct Segment;

class FrameModel : public ElemFin {
public:
    void iElemFin() override;
    void Deplacements() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(Int32 e) override;
    void ContElem(Int32 e, double* r) override;
    bool GetFrom(DocStream& s) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double FindDeplacementU(Int32 node, Int32 d) const override;
    void DpltElem(Int32 e, double* r) override;
    void EffortElem(Int32 e, double* r) override;
    void DpltElemU(Int32 e, double* r) override;
    void EffortElemU(Int32 e, double* r) override;
    void ContElemX(Int32 e, double* r, double x) override;
    void Contraintes() override;
    bool StressesFinite() override;
    bool SharesStiffness() const override { return true; }
    void StiffnessOf(Int32 e, double* k) const override;

    // cVKE := the stiffness of calculation element e in local axes for the
    // length L.
    virtual void ConstKe(Int32 e, double L) = 0;
    // One calculation element for user element e.
    virtual void ConstElem(Int32 e);
    // Point loads and supports of the user tables in calculation numbering.
    virtual void ConstFext();
    virtual void ConstReac();
    // Stresses of user element e: those of its calculation element, or the
    // peaks over its ten sub-elements.
    virtual void ContElemU(Int32 e, double* r) = 0;
    // ContElemU's cells without the model's matrices (cB, cVKE, cVEE), so
    // that threads may compute elements side by side.
    virtual void StressesApart(Int32 e, double* r) const = 0;

    static constexpr Int32 kSubElements = 10;

protected:
    struct Kind {
        Int32 typeCode;
        std::string title;
        Int32 ndim;            // coordinates per node
        Int32 ndln;            // degrees of freedom per node
        Int32 elementColumns;  // of cCONECu
        Int32 colNodeMap;      // cCORGu: calculation node of the user node
        Int32 colSection;      // cCONECu: section area
        Int32 colSpecG;        // cCONECu: specific gravity
        Int32 colElemMap;      // cCONECu: +k single element k, -f sub-elements f..f+9
        Int32 lastCarac;       // cCONECu: columns 3..lastCarac may not be zero
        bool wholeFlags;       // support flags are kept as whole numbers
        ExampleTables example;
    };
    explicit FrameModel(Kind kind);

    // cB, cBT := the rotation of calculation element e to its local axes
    // (the model's ConstB); answers the element's length.
    virtual double Rotation(Int32 e) = 0;
    // The same rotation R of the element, block of cB, into R alone.
    virtual double Axes(Int32 e, double R[3][3]) const = 0;
    // The stiffness blocks of element e in local axes for the length L into
    // k, Order() x Order() by rows, whose other cells stay as they are.
    virtual void LocalStiffness(Int32 e, double L, double* k) const = 0;
    // Stresses of calculation element e at relative position x, or (scan)
    // the largest over eleven stations, from the end values DpltElem and
    // EffortElem left in r; e exists with both its nodes.
    virtual void Stresses(Int32 e, double* r, double x, bool scan) const = 0;
    // Titles of the element, point-load and support tables.
    virtual void TitleOwnTables(const ColumnFormats& f) = 0;

    // ---- For the models' own operations ----

    // ConstElemDecomp, AddFext and AddReac with their values in arrays: q the
    // distributed load along x, y, z; NDLN load components or support flags.
    void Refine(Int32 e, const double q[3], bool weight);
    void AddLoad(Int32 node, const double* load);
    void AddSupport(Int32 node, const double* flags);

    // cVKE := n x n zeros.
    void ClearKe(Int32 n);
    // Local stiffness blocks, into k (n x n by rows) at the dofs given (1-based):
    // an axial or twisting stiffness k = EA/L or GJ/L between dofs i and j,
    //   [ k  -k ]
    //   [ -k  k ]
    static void PutBar(double* K, Int32 n, Int32 i, Int32 j, double k);
    // bending of stiffness EI in one plane, transverse dofs v1, v2 and
    // rotations t1, t2, with s = +1 where a positive rotation turns the
    // element's axis towards the transverse axis, -1 where away from it:
    //   [ 12EI/L³    s6EI/L²   -12EI/L³   s6EI/L² ]
    //   [ s6EI/L²    4EI/L     -s6EI/L²   2EI/L   ]
    //   [ -12EI/L³  -s6EI/L²    12EI/L³  -s6EI/L² ]
    //   [ s6EI/L²    2EI/L     -s6EI/L²   4EI/L   ]
    static void PutBending(double* K, Int32 n, Int32 v1, Int32 t1, Int32 v2, Int32 t2, double E, double I, double L,
                           double s);

    // a / b, or 0 when b is 0: results read after an edit never divide by zero.
    static double Quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
    // Normal stress -N / A (tension positive for the end force N of node 1)
    // and shear magnitude |V / A|.
    static double NormalStress(double N, double A) { return Quotient(-N, A); }
    static double ShearStress(double V, double A);

    // The largest of f(xi) above 0 over the eleven stations xi = 0, 0.1, ..,
    // 1, and the first station giving it (0 and 0 when none is above 0).
    struct Peak {
        double value = 0.0, at = 0.0;
    };
    template <class F>
    static Peak LargestOnStations(F f)
    {
        Peak p;
        double xi = 0.0;
        for (Int32 k = 0; k <= 10; ++k) {
            const double v = f(xi);
            if (p.value < v) {
                p.value = v;
                p.at = xi;
            }
            xi += 1.0 / 10.0;
        }
        return p;
    }

    // ContElemU with the stresses of a calculation element c from
    // element(c, r): for a refined user element e, each slot of signedSlots
    // takes the value of largest magnitude over the ten sub-elements (with
    // its sign), each of greatestSlots the greatest; answers whether e was
    // refined. An element without calculation element gets zeros.
    template <class Element>
    bool PeaksOfSubElements(Int32 e, double* r, std::initializer_list<Int32> signedSlots,
                            std::initializer_list<Int32> greatestSlots, const Element& element) const;

    // ContElem's cells without the model's matrices.
    void ElementStressesApart(Int32 e, double* r) const;

    // The stress table: a row per user element (ContElemU), a column per entry.
    struct StressColumn {
        const char* title;
        Int32 width;
        double (*value)(const double* r);
    };
    virtual std::span<const StressColumn> StressColumns() const = 0;

    // The segment of calculation element e.
    Segment SegmentOfElement(Int32 e) const;
    // Column c of the user element row of calculation element e (its
    // material and section).
    double Carac(Int32 e, Int32 c) const;

private:
    Int32 Order() const { return 2 * kind_.ndln; }                      // element degrees of freedom
    Int32 LengthSlot() const { return 2 * kind_.ndln; }                 // r[] entry of the length
    Int32 Slots() const { return 2 * kind_.ndln + 1 + 2 * kind_.ndim; } // entries DpltElem writes

    // ---- Tables ----
    cArrayRef NewDistributedLoads() const;
    void TitleNodes(const ColumnFormats& f);
    void TitleDistributedLoads(const ColumnFormats& f);

    // ---- Calculation tables (run inside DimMatCalcul) ----
    void ClearMappings();
    void ResetCalculationTables();
    void MarkLoadedBeams();
    // Distributed-load intensities of the row k names (all zero for k == 0).
    void LoadOf(Int32 k, double q[3]);
    Int32 CalculationNode(Int32 userNode);
    void AppendElement(Int32 n1, Int32 n2, Int32 userElem);
    bool Blocking(double flag) const;

    // ---- Reads of the last solution, silent and zero where it holds nothing ----

    // Calculation node of a user node; 0 when the last calculation gave it none.
    Int32 MappedNode(Int32 userNode) const;
    // Calculation element e exists with both its nodes.
    bool ValidElement(Int32 e) const;
    // First sub-element of a user element's mapping, or its single element:
    // 0 when the mapping names nothing the last calculation built.
    struct Mapping {
        Int32 first = 0;
        bool refined = false;
    };
    Mapping MappingOf(Int32 userElem) const;
    static void Zero(double* r, Int32 from, Int32 to);
    // ValidElement and MappingOf that zero the Slots() entries of r when they
    // find nothing.
    bool ValidOrZeroed(Int32 e, double* r) const;
    Mapping MappingOrZeroed(Int32 userElem, double* r) const;
    // r := cB x the element's global displacements (cB already set for e),
    // then the length and the end coordinates.
    void WriteLocalEnds(const Segment& g, Int32 e, double* r);
    // The element's global displacements, node 1's then node 2's.
    void GlobalEnds(Int32 e, double* D) const;
    // The length and the end coordinates into r.
    void WriteGeometry(const Segment& g, double* r) const;
    // DpltElem and EffortElem of a valid element without the model's matrices.
    void EndsApart(Int32 e, double* r) const;
    // Whether e and the length DpltElem left in r can give end forces; when
    // not, the forces in r are zeroed.
    bool ForcesReady(Int32 e, double* r) const;
    // r[0..n-1] := cVKE x r[0..n-1] through cVEE (cVKE holds the local stiffness).
    void LocalForces(double* r);
    // y := a x, a of n x n, x and y of n (n <= 12).
    static void ProductWith(const matrice& a, const double* x, double* y, Int32 n);
    static void ProductWith(const double* a, const double* x, double* y, Int32 n);
    // DpltElemU (forces false) and EffortElemU (forces true).
    void UserEnds(Int32 e, double* r, bool forces);

    Kind kind_;
};

template <class Element>
bool FrameModel::PeaksOfSubElements(Int32 e, double* r, std::initializer_list<Int32> signedSlots,
                                    std::initializer_list<Int32> greatestSlots, const Element& element) const
{
    const Mapping map = MappingOrZeroed(e, r);
    if (map.first == 0)
        return false;
    if (!map.refined) {
        element(map.first, r);
        return false;
    }
    double g[ContSlot::Size] = {};
    for (Int32 k = 0; k < kSubElements; ++k) {
        element(map.first + k, r);
        for (Int32 i : signedSlots)
            if (k == 0 || std::abs(r[i]) > std::abs(g[i]))
                g[i] = r[i];
        for (Int32 i : greatestSlots)
            if (k == 0 || r[i] > g[i])
                g[i] = r[i];
    }
    for (Int32 i : signedSlots)
        r[i] = g[i];
    for (Int32 i : greatestSlots)
        r[i] = g[i];
    return true;
}
