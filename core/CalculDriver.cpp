// The calculation driver: numbering of the degrees of freedom, assembly of
// the system, point loads and solution.
//
// The system is stored and eliminated in an order of its own (EquationOrder)
// and only over the columns the elimination reaches (ProfileSystem); the
// numbering of cIVK, cUNO and cVKR, and so every result, stays the user's.
#include "core/ElemFin.h"

#include "core/EquationOrder.h"
#include "core/MachineMemory.h"
#include "core/Module1.h"
#include "core/OutOfMemory.h"
#include "core/ProfileSystem.h"
#include "core/UiServices.h"
#include "core/linear/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The progress window is hidden however the driver leaves, also when an
// element model throws, and before any message of the calculation shows (a
// check's, the solver's, the driver's own): left up, it would stand beside
// the message box. The calculation's user interface is this one, which
// passes everything on.
class ProgressWindow final : public UiServices {
public:
    ProgressWindow() : ui_(Ui()), previous_(SetUi(this)) { ui_.ProgressShow(); }
    ~ProgressWindow() override
    {
        Hide();
        SetUi(previous_);
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Phase(const std::string& text)
    {
        ui_.ProgressText(text);
        ui_.ProgressRefresh();
    }

    void Beep() override { ui_.Beep(); }
    void MessageBox(const std::string& text) override
    {
        Hide();
        ui_.MessageBox(text);
    }
    void SetWaitCursor(bool wait) override { ui_.SetWaitCursor(wait); }
    void ProgressShow() override { ui_.ProgressShow(); }
    void ProgressText(const std::string& text) override { ui_.ProgressText(text); }
    void ProgressRefresh() override { ui_.ProgressRefresh(); }
    void ProgressHide() override { ui_.ProgressHide(); }
    char DecimalSeparator() const override { return ui_.DecimalSeparator(); }

private:
    void Hide()
    {
        if (shown_)
            ui_.ProgressHide();
        shown_ = false;
    }

    UiServices& ui_;
    UiServices* previous_;
    bool shown_ = true;
};

// Number of degree of freedom d of node n; an index that leaves the Int32
// range becomes 0, which every matrix refuses as any other bad index.
Int32 Dof(Int32 n, Int32 ndln, Int32 d)
{
    const std::int64_t k = std::int64_t(n - std::int64_t(1)) * ndln + d;
    return k < 1 || k > std::numeric_limits<Int32>::max() ? 0 : static_cast<Int32>(k);
}

bool AllFinite(const matrice& m)
{
    const std::size_t n = static_cast<std::size_t>(m.NbLignes) * static_cast<std::size_t>(m.NbColonnes);
    return std::all_of(m.Data(), m.Data() + n, [](double v) { return std::isfinite(v); });
}

// The three result tables of the solution now in cUNO, built into a table
// of their own (the stresses looked at by the model's own way, when it has
// one): the one on screen keeps what it shows. Stresses and reactions
// derived from a finite solution can still overflow.
bool ResultsFinite(ElemFin& m)
{
    struct KeepShown {
        ElemFin& m;
        cArrayRef shown;
        ~KeepShown() { m.cResult = shown; }
    } keep{m, m.cResult};
    m.cResult = std::make_shared<cArray>();
    m.Deplacements();
    if (!AllFinite(*m.cResult) || !m.StressesFinite())
        return false;
    m.Reactions();
    return AllFinite(*m.cResult);
}

} // namespace

bool ElemFin::StressesFinite()
{
    Contraintes();
    return AllFinite(*cResult);
}

// ---- Blocked degrees of freedom ----

namespace {

// Every (node, dof) pair, dof in dFirst..dLast, blocked by the first rows of a
// support table on nodes 1..nodes: sorted and without repeats.
std::vector<std::pair<Int32, Int32>> BlockedPairs(cArray& reac, Int32 count, Int32 nodes, Int32 dFirst, Int32 dLast)
{
    std::vector<std::pair<Int32, Int32>> pairs;
    const Int32 rows = std::min(count, reac.NbLignes);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 n = ToInt32(reac.Get(r, 1));
        if (n < 1 || n > nodes)
            continue;
        for (Int32 d = dFirst; d <= dLast; ++d)
            if (reac.Get(r, d + 1) == 1.0)
                pairs.emplace_back(n, d);
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

std::vector<std::pair<Int32, Int32>> BlockedPairs(const ElemFin& m)
{
    return BlockedPairs(*m.cREAC, m.NREAC, m.NNT, 1, m.NDLN);
}

// Per degree of freedom k (from 1), at k - 1: blocked.
std::vector<char> BlockedDofs(const ElemFin& m, std::size_t dofs)
{
    std::vector<char> blocked(dofs, 0);
    for (const auto& [n, d] : BlockedPairs(m)) {
        const Int32 k = Dof(n, m.NDLN, d);
        if (k >= 1 && static_cast<std::size_t>(k) <= dofs)
            blocked[static_cast<std::size_t>(k - 1)] = 1;
    }
    return blocked;
}

// cIVK's number of each degree of freedom (from 1, at k - 1): free ones
// 1..neq and blocked ones -1..-nfix, each series in increasing order.
std::vector<Int32> DofNumbers(const std::vector<char>& blocked)
{
    std::vector<Int32> number(blocked.size());
    Int32 free = 0, fixed = 0;
    for (std::size_t k = 0; k < blocked.size(); ++k)
        number[k] = blocked[k] ? -(++fixed) : ++free;
    return number;
}

// The node numbers of the calculation elements, NNEL per element.
std::vector<Int32> ElementNodes(const ElemFin& m, Int32 elements, Int32 nnel)
{
    std::vector<Int32> nodes;
    nodes.reserve(static_cast<std::size_t>(elements) * static_cast<std::size_t>(nnel));
    for (Int32 e = 1; e <= elements; ++e)
        for (Int32 i = 1; i <= nnel; ++i)
            nodes.push_back(ToInt32(m.cCONEC->Get(e, i)));
    return nodes;
}

// Per blocked degree of freedom, in the order of their numbers, the free
// equations (from 0, in cIVK's numbering) of the elements it belongs to:
// the columns its row of the reactions' matrix receives. A row no element
// reaches holds nothing.
elimination::Spans ReactionColumns(const std::vector<Int32>& elementNodes, Int32 nnel, Int32 nodes, Int32 ndln,
                                   const std::vector<char>& blocked)
{
    const std::vector<Int32> number = DofNumbers(blocked);
    const auto fixed = static_cast<std::size_t>(std::count_if(blocked.begin(), blocked.end(), [](char b) { return b != 0; }));
    using Index = elimination::Index;
    elimination::Spans rows(fixed, {std::numeric_limits<Index>::max(), -1});
    if (nnel <= 0)
        return rows;
    std::vector<std::size_t> held;
    for (std::size_t e = 0; e + static_cast<std::size_t>(nnel) <= elementNodes.size(); e += static_cast<std::size_t>(nnel)) {
        Index lo = std::numeric_limits<Index>::max(), hi = -1;
        held.clear();
        for (Int32 i = 0; i < nnel; ++i) {
            const Int32 node = elementNodes[e + static_cast<std::size_t>(i)];
            if (node < 1 || node > nodes)
                continue;
            for (Int32 d = 1; d <= ndln; ++d) {
                const Int32 q = number[static_cast<std::size_t>(Dof(node, ndln, d) - 1)];
                if (q < 0)
                    held.push_back(static_cast<std::size_t>(-q - 1));
                else {
                    lo = std::min<Index>(lo, q - 1);
                    hi = std::max<Index>(hi, q - 1);
                }
            }
        }
        for (const std::size_t r : held) {
            rows[r].first = std::min(rows[r].first, lo);
            rows[r].second = std::max(rows[r].second, hi);
        }
    }
    return rows;
}

// The calculation's storage for a matrix of its own (the system, the
// reactions' matrix), made in place of any other.
ProfileSystem& StoredBy(matriceRef& m)
{
    if (ProfileSystem::Of(m.get()) == nullptr)
        m = std::make_shared<ProfileSystem>();
    return static_cast<ProfileSystem&>(*m);
}

// What a calculation holds beyond the count of SizeSystem (the assembly's
// batches, the threads' stacks as they are touched, pages rounded up):
// measured at up to 2 MB, from a few hundred equations to 80,000.
constexpr std::uint64_t kUncounted = std::uint64_t(4) << 20;

// The blocks of the last calculation's system and reactions, given back
// before this one's are taken.
std::uint64_t HeldBlocks(const ElemFin& m)
{
    std::uint64_t bytes = 0;
    for (const matrice* held : {m.cVKG.get(), m.cVKR.get()})
        if (const ProfileSystem* stored = ProfileSystem::Of(held))
            bytes += stored->BlockBytes();
    return bytes;
}

} // namespace

Int32 ElemFin::CountBlocked() const
{
    return static_cast<Int32>(BlockedPairs(*this).size());
}

Int32 ElemFin::CountBlockedUser(Int32 dFirst, Int32 dLast) const
{
    return static_cast<Int32>(BlockedPairs(*cREACu, NREACu, NNTu, dFirst, dLast).size());
}

// The model is refused for what the calculation will hold, measured before
// anything the size of the system is made: the system over the columns its
// elimination reaches in the order chosen, the elimination's work space, the
// numbering, the reactions' matrix and the solution, against the memory the
// process can still have. A refused model keeps the matrices of its last
// calculation.
bool ElemFin::SizeSystem()
{
    if (NNT < 0 || NDLN < 0)
        return false;
    const std::int64_t ndof = std::int64_t(NNT) * NDLN;
    constexpr std::int64_t kMax = std::numeric_limits<Int32>::max();
    if (ndof >= kMax)
        return false;
    const Int32 elements = std::clamp(NELT, 0, cCONEC->NbLignes);
    const Int32 nnel = std::clamp(NNEL, 0, cCONEC->NbColonnes);
    const auto dofs = static_cast<std::uint64_t>(ndof);
    const std::uint64_t room = MemoryRoom(HeldBlocks(*this));
    if (OrderingBytes(NNT, NDLN, nnel, elements) + dofs * sizeof(double) > room)
        return false;
    try {
        const std::vector<Int32> nodes = ElementNodes(*this, elements, nnel);
        const std::vector<char> blocked = BlockedDofs(*this, static_cast<std::size_t>(ndof));
        EquationOrder order = OrderEquations(NNT, NDLN, nnel, nodes, blocked);
        const elimination::Spans reactions = ReactionColumns(nodes, nnel, NNT, NDLN, blocked);
        const auto neq = static_cast<std::uint64_t>(order.place.size());
        const std::uint64_t need = ProfileSystem::Bytes(order.reach) + ProfileSystem::Bytes(reactions) +
                                   elimination::WorkBytes(order.reach) +
                                   (dofs + 2 * neq) * sizeof(double);
        if (need + kUncounted > room)
            return false;
        cIVK->imatrice(static_cast<Int32>(ndof), 1);
        StoredBy(cVKG).Size(std::move(order.place), order.reach);
        StoredBy(cVKR).Shape(static_cast<Int32>(reactions.size()), static_cast<Int32>(neq), reactions);
        cUNO->imatrice(static_cast<Int32>(neq), 1);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool ElemFin::DimMatCalculSquare()
{
    try {
        ConstDonnees();
        const Int32 n = NNEL * NDLN;
        cVKE->imatrice(n, n);
        cBT->imatrice(n, n);
        cB->imatrice(n, n);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return SizeSystem();
}

// ---- The driver ----

namespace {

constexpr const char* kErrorMessage = "An error occurred during calculation.";

// Sizes, numbers, assembles and solves: the message the calculation fails
// with, or nullptr once the model holds its solution.
const char* Calculate(ElemFin& m, ProgressWindow& progress)
{
    if (!m.DimMatCalcul())
        return kMemoryInsufficient;
    matrice solution;
    solution.imatrice(m.cUNO->NbLignes, m.cUNO->NbColonnes);
    m.ConstIVK();
    m.ConstRaid();
    m.ConstForce();

    progress.Phase("System resolution");
    // A load or a back substitution that overflows leaves a solution that is
    // not a number, and a finite one can still give stresses or reactions
    // that are not: either is a failure, never a result.
    if (!m.cVKG->Resolution(solution) || !AllFinite(solution))
        return kErrorMessage;
    m.cUNO->Copie(solution);
    return ResultsFinite(m) ? nullptr : kErrorMessage;
}

} // namespace

void ElemFin::CalculSysteme()
{
    ProgressWindow progress;
    progress.Phase("Initialization");
    bCalcul = false;
    if (PrefVerifData == 1 && !VerifData())
        return;

    progress.Phase("Matrix construction");
    // An exception ends the calculation with its message as any other
    // failure does, on this thread or on one of the solver's: memory that
    // ran out (in the calculation tables of a model, the system, an
    // element's scratch, the elimination's work space) or an element
    // model's own.
    const char* failed = nullptr;
    try {
        failed = Calculate(*this, progress);
    } catch (const std::bad_alloc&) {
        failed = kMemoryInsufficient;
    } catch (const std::length_error&) {
        failed = kMemoryInsufficient;
    } catch (const std::exception&) {
        failed = kErrorMessage;
    }
    if (failed != nullptr) {
        Module1::MessageErreur(failed);
        return;
    }
    bCalcul = true;
    Ui().Beep();
}

bool ElemFin::VerifData()
{
    return VerifNoeud() && VerifElem() && VerifFext() && VerifFrep() && Verifreac() && VerifDDL() && VerifCarac();
}

// Free degrees of freedom are numbered 1..neq and blocked ones -1..-nfix,
// each series in increasing order; a degree of freedom is blocked by the one
// rule of CountBlocked, so the numbering always fits the sized matrices.
void ElemFin::ConstIVK()
{
    matrice& ivk = *cIVK;
    const Int32 rows = ivk.NbLignes;
    const std::vector<Int32> number = DofNumbers(BlockedDofs(*this, static_cast<std::size_t>(std::max<Int32>(rows, 0))));
    for (Int32 k = 1; k <= rows; ++k)
        ivk.At(k, 1) = number[static_cast<std::size_t>(k - 1)];
}

// ---- Assembly ----

namespace {

// Elements whose free rows wait to be added into the system: per element
// the places of its equations in the system (-1 for a blocked one) and its
// matrix by rows, computed by the calling thread or, for the elements
// listed as deferred, by all threads. On cache lines of its own: the
// workers read one batch while the calling thread fills the other.
struct alignas(128) Batch {
    static constexpr std::size_t kCells = std::size_t(1) << 16;  // doubles of stiffness, kept in cache

    explicit Batch(std::size_t n) : order(n), capacity(std::max(kCells, n * n)), stiffness(new double[capacity])
    {
        place.reserve(capacity / std::max<std::size_t>(n, 1) + n);
    }

    std::size_t order;
    std::size_t capacity;
    std::unique_ptr<double[]> stiffness;
    std::size_t cells = 0;
    std::vector<Int32> place;
    std::vector<std::pair<Int32, std::size_t>> deferred;  // element, its first cell
    Int32 lo = std::numeric_limits<Int32>::max(), hi = -1;  // the places of its free rows

    std::size_t Elements() const { return place.size() / std::max<std::size_t>(order, 1); }
    bool Empty() const { return hi < lo; }
    bool Full() const { return cells + order * order > capacity; }
    // The cells of the next element's matrix.
    double* Next()
    {
        double* k = stiffness.get() + cells;
        cells += order * order;
        return k;
    }
    void Clear()
    {
        cells = 0;
        place.clear();
        deferred.clear();
        lo = std::numeric_limits<Int32>::max();
        hi = -1;
    }
};

// The dofs of element e in element order and the equation of each (cIVK's
// number, 0 for a dof outside cIVK); false when a dof is outside cIVK.
bool ElementEquations(const ElemFin& m, Int32 e, Int32* dof, Int32* equation)
{
    const matrice& ivk = *m.cIVK;
    bool inside = true;
    for (Int32 i = 0; i < m.NNEL; ++i) {
        const Int32 node = ToInt32(m.cCONEC->Get(e, i + 1));
        for (Int32 d = 0; d < m.NDLN; ++d) {
            const auto k = static_cast<std::size_t>(i * m.NDLN + d);
            dof[k] = Dof(node, m.NDLN, d + 1);
            const bool known = ivk.InRange(dof[k], 1);
            equation[k] = known ? ToInt32(ivk.At(dof[k], 1)) : 0;
            inside = inside && known;
        }
    }
    return inside;
}

// Adds the free rows of a batch into the system, piece k over the k-th
// share of the places the batch's rows lie at: each cell is added into by
// one piece, element after element, row after row. The rows of a large
// system lie far apart: those of an element are asked for two elements
// ahead, as in ConstRaid.
struct Scatter {
    ProfileSystem& system;
    const Batch* batch = nullptr;
    int pieces = 1;

    void operator()(int piece) const
    {
        const Batch& b = *batch;
        const std::int64_t span = std::int64_t(b.hi) - b.lo + 1;
        const auto from = static_cast<Int32>(b.lo + span * piece / pieces);
        const auto to = static_cast<Int32>(b.lo + span * (piece + 1) / pieces);
        const std::size_t n = b.order, elements = b.Elements();
        const Int32* place = b.place.data();
        const double* stiffness = b.stiffness.get();
        constexpr std::size_t kAhead = 2;
        for (std::size_t e = 0; e < elements; ++e) {
            if (e + kAhead < elements) {
                const Int32* next = place + (e + kAhead) * n;
                for (std::size_t r = 0; r < n; ++r)
                    if (next[r] >= from && next[r] < to)
                        system.PrefetchHeldRow(next[r], next, n);
            }
            const Int32* at = place + e * n;
            for (std::size_t r = 0; r < n; ++r)
                if (at[r] >= from && at[r] < to)
                    system.AddHeldRow(at[r], at, stiffness + (e * n + r) * n, n);
        }
    }
};

// The matrices of a batch's deferred elements, piece k of them the k-th share.
struct Compute {
    const ElemFin& model;
    const Batch* batch = nullptr;
    int pieces = 1;

    void operator()(int piece) const
    {
        const auto& d = batch->deferred;
        const std::size_t from = d.size() * static_cast<std::size_t>(piece) / static_cast<std::size_t>(pieces);
        const std::size_t to = d.size() * static_cast<std::size_t>(piece + 1) / static_cast<std::size_t>(pieces);
        for (std::size_t i = from; i < to; ++i)
            model.StiffnessOf(d[i].first, batch->stiffness.get() + d[i].second);
    }
};

} // namespace

// The cells an element adds into lie far apart in a large system: they are
// asked for two elements ahead, and arrive while the elements between are
// computed and added. A large system on more than one thread goes the way of
// SpreadAssembly instead.
void ElemFin::ConstRaid()
{
    ProfileSystem* system = ProfileSystem::Of(cVKG.get());
    const double adds = double(std::max(NELT, 0)) * std::max(NNEL * NDLN, 0) * std::max(NNEL * NDLN, 0);
    // Over the threads: the 24k models calculate 1.05 to 1.4 times faster
    // for it.
    if (system != nullptr && workers::Pieces(adds) > 1) {
        SpreadAssembly(*system);
        return;
    }
    constexpr Int32 kAhead = 2;
    const auto order = static_cast<std::size_t>(std::max(NNEL, 0)) * static_cast<std::size_t>(std::max(NDLN, 0));
    std::vector<Int32> dof(order), equations(order);
    const auto ask = [&](Int32 e) {
        if (system == nullptr || e > NELT)
            return;
        ElementEquations(*this, e, dof.data(), equations.data());
        for (Int32 r : equations)
            for (Int32 c : equations)
                if (r > 0 && c > 0)
                    system->Prefetch(r, c);
    };
    for (Int32 e = 1; e <= kAhead; ++e)
        ask(e);
    for (Int32 e = 1; e <= NELT; ++e) {
        ask(e + kAhead);
        CalculKe(e);
        Assemble(e);
    }
}

// The assembly over the solver's threads: the calling thread goes through
// the elements, adds their blocked rows into the reactions' matrix and keeps
// their free rows in a batch; a full batch has the stiffness of its elements
// that allow it (free in every row, every cell held) computed by all
// threads, then the workers add it into the system while the calling thread
// fills the next. Every cell gets the same additions in the same order as
// from Assemble, so the system is the same to the bit. An element Assemble
// would treat otherwise (an index outside the tables, a write outside a
// row's storage) waits for the batches before it and goes through Assemble.
void ElemFin::SpreadAssembly(ProfileSystem& system)
{
    const int threads = workers::SolverThreads();
    workers::Team& team = workers::Team::Shared();
    const auto order = static_cast<std::size_t>(std::max(NNEL, 0)) * static_cast<std::size_t>(std::max(NDLN, 0));
    Batch batches[2] = {Batch(order), Batch(order)};
    Batch* filling = &batches[0];
    Scatter scatter{system, nullptr, std::min(2 * threads, workers::Team::kMostPieces)};
    Compute compute{*this, nullptr, scatter.pieces};
    // A batch in the workers' hands is finished however this leaves.
    struct Finished {
        workers::Team& team;
        bool started = false;
        void operator()()
        {
            if (std::exchange(started, false))
                team.Finish();
        }
        ~Finished() { (*this)(); }
    } finished{team};
    // The batch being filled to the workers: its deferred matrices computed
    // by all threads, then its rows added while the calling thread goes on.
    const auto hand = [&] {
        finished();
        if (filling->Empty())
            return filling->Clear();
        if (!filling->deferred.empty()) {
            compute.batch = filling;
            team.Run(threads, compute.pieces, compute);
        }
        scatter.batch = filling;
        team.Start(threads, scatter.pieces, scatter);
        finished.started = true;
        filling = filling == &batches[0] ? &batches[1] : &batches[0];
        filling->Clear();
    };
    const auto drain = [&] {
        hand();
        finished();
    };

    matrice& ke = *cVKE;
    std::vector<Int32> dof(order), equation(order), place(order);
    std::vector<char> whole(order);  // per row: free, holding every column of the element
    const auto n = static_cast<Int32>(order);
    const bool shares = SharesStiffness() && order > 0;
    bool lastDeferred = false;
    for (Int32 e = 1; e <= NELT; ++e) {
        const bool inside = ElementEquations(*this, e, dof.data(), equation.data());
        // The places of its equations in the system (-1: blocked). Every free
        // row holds the free columns between the first and the last place
        // the element has (those left of its diagonal as the mirrors the
        // rows there hold; a write there is dropped), or is looked at cell
        // by cell.
        std::size_t first = order, last = order;
        for (std::size_t c = 0; c < order; ++c) {
            place[c] = equation[c] > 0 ? system.Place(equation[c]) : -1;
            if (place[c] < 0)
                continue;
            if (first == order || place[c] < place[first])
                first = c;
            if (last == order || place[c] > place[last])
                last = c;
        }
        for (std::size_t r = 0; r < order; ++r)
            whole[r] = place[r] >= 0 && system.Holds(equation[r], equation[first]) &&
                       system.Holds(equation[r], equation[last]);
        const bool free = inside && std::all_of(place.begin(), place.end(), [](Int32 p) { return p >= 0; });
        const bool held = std::all_of(whole.begin(), whole.end(), [](char w) { return w != 0; });
        lastDeferred = shares && free && held;
        if (lastDeferred) {
            filling->deferred.emplace_back(e, filling->cells);
            filling->Next();
        } else {
            CalculKe(e);
            bool alone = ke.NbLignes < n || ke.NbColonnes < n || !inside;
            for (std::size_t r = 0; r < order && !alone; ++r)
                if (equation[r] > 0 && !whole[r])
                    for (std::size_t c = 0; c < order && !alone; ++c)
                        alone = equation[c] > 0 && !system.Holds(equation[r], equation[c]) &&
                                ke.At(static_cast<Int32>(r + 1), static_cast<Int32>(c + 1)) != 0.0;
            if (alone) {
                drain();
                Assemble(e);
                continue;
            }
            double* k = filling->Next();
            for (std::size_t r = 0; r < order; ++r) {
                const auto i = static_cast<Int32>(r + 1);
                std::copy_n(&ke.At(i, 1), order, k + r * order);
                if (equation[r] <= 0)
                    for (std::size_t c = 0; c < order; ++c)
                        AjoutCoef(dof[r], dof[c], ke.At(i, static_cast<Int32>(c + 1)));
            }
        }
        if (first < order) {
            filling->lo = std::min(filling->lo, place[first]);
            filling->hi = std::max(filling->hi, place[last]);
        }
        filling->place.insert(filling->place.end(), place.begin(), place.end());
        if (filling->Full())
            hand();
    }
    drain();
    // The model's own matrices left as the serial assembly leaves them.
    if (lastDeferred)
        CalculKe(NELT);
}

void ElemFin::Assemble(Int32 e)
{
    matrice& ke = *cVKE;
    // Global number of each degree of freedom of the element, in element order.
    std::vector<Int32> dof;
    dof.reserve(static_cast<std::size_t>(std::max(NNEL, 0)) * static_cast<std::size_t>(std::max(NDLN, 0)));
    for (Int32 i = 1; i <= NNEL; ++i) {
        const Int32 n = ToInt32(cCONEC->Get(e, i));
        for (Int32 d = 1; d <= NDLN; ++d)
            dof.push_back(Dof(n, NDLN, d));
    }
    const auto order = static_cast<Int32>(dof.size());
    const bool direct = ke.NbLignes >= order && ke.NbColonnes >= order;
    for (Int32 r = 1; r <= order; ++r)
        for (Int32 c = 1; c <= order; ++c)
            AjoutCoef(dof[static_cast<std::size_t>(r - 1)], dof[static_cast<std::size_t>(c - 1)],
                      direct ? ke.At(r, c) : ke.Get(r, c));
}

// Indices within the matrices take the direct path; any other goes through
// the matrices' own Get and Put, which refuse it.
void ElemFin::AjoutCoef(Int32 i, Int32 j, double v)
{
    matrice& ivk = *cIVK;
    const Int32 ei = ivk.InRange(i, 1) ? ToInt32(ivk.At(i, 1)) : ToInt32(ivk.Get(i, 1));
    const Int32 ej = ivk.InRange(j, 1) ? ToInt32(ivk.At(j, 1)) : ToInt32(ivk.Get(j, 1));
    if (ej <= 0)
        return;
    matrice& target = ei > 0 ? *cVKG : *cVKR;
    const Int32 r = ei > 0 ? ei : -ei;
    if (!target.InRange(r, ej))
        target.Put(r, ej, target.Get(r, ej) + v);
    else if (ProfileSystem* system = ProfileSystem::Of(&target))
        system->Add(r, ej, v);
    else
        target.Add(r, ej, v);
}

void ElemFin::ConstForce()
{
    matrice& kg = *cVKG;
    const Int32 last = kg.NbColonnes;
    for (Int32 r = 1; r <= NFEXT; ++r) {
        const Int32 n = ToInt32(cFEXT->Get(r, 1));
        for (Int32 d = 1; d <= NDLN; ++d) {
            const Int32 e = ToInt32(cIVK->Get(Dof(n, NDLN, d), 1));
            // A zero load goes in as +0.0: a -0.0 (a "-0" typed, a weight of
            // zero taken off) would have the solver read and write every
            // column of every row. The stiffness never holds one: it is
            // added up from +0.0.
            if (e > 0)
                kg.Put(e, last, cFEXT->Get(r, d + 1) + 0.0);
        }
    }
}
