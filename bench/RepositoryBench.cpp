// Element repository speed: storing, finding, listing and relocating among 20,000 elements in 50 locations.
#include "model/repository/ElementRepository.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int32_t kElements = 20000;
constexpr int kLocations = 50;
constexpr int32_t kClass = 4;

std::string LocationOf(int i)
{
    return "DesignView/package" + std::to_string(i % kLocations);
}

// A repository in its own temporary folder, removed at the end.
class BenchRepository
{
public:
    BenchRepository()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaron-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_folder = pattern;
        m_base = wxString::FromUTF8(m_folder + "/model");
        if (!AX_ElementRepository::CreateFiles(m_base))
            throw std::runtime_error("cannot create the repository");
    }
    ~BenchRepository()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BenchRepository(const BenchRepository&) = delete;
    BenchRepository& operator=(const BenchRepository&) = delete;

    const wxString& Base() const { return m_base; }

    void StoreAll()
    {
        for (int32_t i = 0; i < kElements; ++i) {
            AX_MetaElement element;
            element.kindCode = kClass;
            element.name = "Element" + std::to_string(kElements - i);
            element.location = LocationOf(i);
            element.SetTexts({"", "int count;\ndouble size;", "void Run();", "", "A class of the model.", ""});
            if (!AX_ElementRepository::WriteMetaElement(m_base, element))
                throw std::runtime_error("cannot store an element");
        }
    }

private:
    std::string m_folder;
    wxString m_base;
};

BenchRepository& Filled()
{
    static BenchRepository repository;
    static const bool filled = (repository.StoreAll(), true);
    (void)filled;
    return repository;
}

void BM_StoreAll(benchmark::State& state)
{
    for (auto _ : state) {
        BenchRepository repository;
        repository.StoreAll();
    }
    state.counters["per_store"] = benchmark::Counter(
        kElements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreAll)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindById(benchmark::State& state)
{
    const wxString base = Filled().Base();
    int32_t id = 0;
    for (auto _ : state) {
        AX_MetaElement element;
        element.elementId = id % kElements + 1;
        ++id;
        if (!AX_ElementRepository::ReadMetaElement(base, element))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(element);
    }
}
BENCHMARK(BM_FindById)->Unit(benchmark::kMicrosecond);

void BM_ListOneLocation(benchmark::State& state)
{
    AX_ElementRepository repository(Filled().Base());
    for (auto _ : state) {
        AX_ElementList list;
        if (!repository.GetElementList(kClass, wxString::FromUTF8(LocationOf(7)), list)
            || list.size() != kElements / kLocations)
            state.SkipWithError("list failed");
    }
}
BENCHMARK(BM_ListOneLocation)->Unit(benchmark::kMillisecond);

void BM_RelocateOneLocation(benchmark::State& state)
{
    const wxString base = Filled().Base();
    const std::string from = LocationOf(9), to = "DesignView/moved";
    bool moved = false;
    for (auto _ : state) {
        if (!AX_ElementRepository::RelocateInFiles(base, moved ? to : from, moved ? from : to))
            state.SkipWithError("relocation failed");
        moved = !moved;
    }
}
BENCHMARK(BM_RelocateOneLocation)->Unit(benchmark::kMillisecond);

} // namespace
