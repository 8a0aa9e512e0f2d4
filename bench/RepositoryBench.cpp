// Element repository speed at 20,000 x 1, 4 and 16 elements in locations of 400 elements each: filling it one store
// at a time, and finding, storing, listing one location and relocating one location in a full repository.
#include "BenchRepository.h"
#include "BenchScale.h"

#include "model/repository/ElementRepository.h"
#include "model/repository/RepositoryHeads.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace L = AX_RepositoryLayout;

constexpr int32_t kElements = 20000;
constexpr int kPerLocation = 400;
constexpr int32_t kClass = 4;

AX_MetaElement NewElement(int i, int locations)
{
    AX_MetaElement element;
    element.kindCode = kClass;
    element.name = "Element" + std::to_string(1000000 - i);
    element.location = "DesignView/package" + std::to_string(i % locations);
    element.SetTexts({"", "int count;\ndouble size;", "void Run();", "", "A class of the model.", ""});
    return element;
}

// A repository in its own temporary folder, removed at the end.
class BenchRepository
{
public:
    const wxString& Base() const { return m_files.Base(); }

    // Stores count elements one by one through the repository.
    void StoreAll(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            AX_MetaElement element = NewElement(i, count / kPerLocation);
            if (!AX_ElementRepository::WriteMetaElement(Base(), element))
                throw std::runtime_error("cannot store an element");
        }
    }

    // Writes the files of count elements directly, as the stores would leave
    // them, so that the large repositories are ready in seconds.
    void WriteDirectly(int count)
    {
        // The root record's slot ends 4 bytes before the first element's.
        std::string index(L::kHeaderSize, '\0'), data(L::kSlotOverhead - L::kRecordSize, '\0');
        AX_StoreInt32LE(&index[4], count);
        AX_StoreInt32LE(&index[8], L::kRootCapacity);
        int32_t offset = L::kRootCapacity + L::kSlotOverhead; // behind the root record
        for (int i = 0; i < count; ++i)
        {
            AX_MetaElement element = NewElement(i, count / kPerLocation);
            element.elementId = i + 1;
            const int32_t capacity = AX_ElementRepository::PayloadCapacity(element.total);
            char entry[L::kEntrySize];
            AX_StoreInt32LE(entry, element.elementId);
            AX_StoreInt32LE(entry + 4, offset);
            AX_StoreInt32LE(entry + 8, capacity);
            index.append(entry, sizeof entry);
            std::string slot = element.EncodeRecord() + *element.payload;
            slot.resize(static_cast<size_t>(L::kSlotOverhead + capacity), '\0');
            data += slot;
            offset += L::kSlotOverhead + capacity;
        }
        Append(m_files.Folder() + "/model.inx", index.substr(L::kHeaderSize), index.substr(0, L::kHeaderSize));
        Append(m_files.Folder() + "/model.rep", data, std::string());
    }

private:
    static void Append(const std::string& path, const std::string& tail, const std::string& header)
    {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        if (!file)
            throw std::runtime_error("cannot open " + path);
        if (!header.empty())
            std::fwrite(header.data(), 1, header.size(), file);
        std::fseek(file, 0, SEEK_END);
        std::fwrite(tail.data(), 1, tail.size(), file);
        std::fclose(file);
    }

    BenchRepositoryFiles m_files;
};

// A full repository of each scale, made once.
BenchRepository& Filled(int scale)
{
    static std::map<int, std::unique_ptr<BenchRepository>> made;
    auto& repository = made[scale];
    if (!repository)
    {
        repository = std::make_unique<BenchRepository>();
        repository->WriteDirectly(kElements * scale);
    }
    return *repository;
}

// Filling 20,000 x scale elements one by one; per_store is the mean.
void BM_FillOneByOne(benchmark::State& state)
{
    const int count = kElements * static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        BenchRepository repository;
        repository.StoreAll(count);
    }
    state.counters["per_store"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillOneByOne)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindById(benchmark::State& state)
{
    const int count = kElements * static_cast<int>(state.range(0));
    const wxString base = Filled(static_cast<int>(state.range(0))).Base();
    int32_t id = 0;
    for (auto _ : state)
    {
        AX_MetaElement element;
        element.elementId = (id * 7919) % count + 1;
        ++id;
        if (!AX_ElementRepository::ReadMetaElement(base, element))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(element);
    }
}
BENCHMARK(BM_FindById)->Apply(BenchScales)->Unit(benchmark::kMicrosecond);

// Stores a new element into the full repository at each iteration, in a
// location of its own, so that the listed locations keep 400 elements.
void BM_StoreNew(benchmark::State& state)
{
    const wxString base = Filled(static_cast<int>(state.range(0))).Base();
    for (auto _ : state)
    {
        AX_MetaElement element = NewElement(7, 50);
        element.location = "DesignView/stored";
        if (!AX_ElementRepository::WriteMetaElement(base, element))
            state.SkipWithError("store failed");
    }
}
BENCHMARK(BM_StoreNew)->Apply(BenchScales)->Unit(benchmark::kMicrosecond);

// Stores an element again in its slot.
void BM_StoreExisting(benchmark::State& state)
{
    const int count = kElements * static_cast<int>(state.range(0));
    const wxString base = Filled(static_cast<int>(state.range(0))).Base();
    int32_t id = 0;
    for (auto _ : state)
    {
        // As it was, in its own location.
        const int32_t elementId = (id * 7919) % count + 1;
        AX_MetaElement element = NewElement(elementId - 1, count / kPerLocation);
        element.elementId = elementId;
        ++id;
        if (!AX_ElementRepository::WriteMetaElement(base, element))
            state.SkipWithError("store failed");
    }
}
BENCHMARK(BM_StoreExisting)->Apply(BenchScales)->Unit(benchmark::kMicrosecond);

void BM_ListOneLocation(benchmark::State& state)
{
    AX_ElementRepository repository(Filled(static_cast<int>(state.range(0))).Base());
    size_t items = 0;
    for (auto _ : state)
    {
        AX_ElementList list;
        if (!repository.GetElementList(kClass, "DesignView/package7", list) || list.size() < kPerLocation)
            state.SkipWithError("list failed");
        items = list.size();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ListOneLocation)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// The first listing of a process, which reads every record head once.
void BM_ListOneLocationFirst(benchmark::State& state)
{
    AX_ElementRepository repository(Filled(static_cast<int>(state.range(0))).Base());
    for (auto _ : state)
    {
        state.PauseTiming();
        AX_RepositoryHeads::ForgetAll();
        state.ResumeTiming();
        AX_ElementList list;
        if (!repository.GetElementList(kClass, "DesignView/package7", list) || list.size() < kPerLocation)
            state.SkipWithError("list failed");
    }
}
BENCHMARK(BM_ListOneLocationFirst)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

void BM_RelocateOneLocation(benchmark::State& state)
{
    const wxString base = Filled(static_cast<int>(state.range(0))).Base();
    const std::string from = "DesignView/package9", to = "DesignView/moved";
    bool moved = false;
    for (auto _ : state)
    {
        if (!AX_ElementRepository::RelocateInFiles(base, moved ? to : from, moved ? from : to))
            state.SkipWithError("relocation failed");
        moved = !moved;
    }
}
BENCHMARK(BM_RelocateOneLocation)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

} // namespace
