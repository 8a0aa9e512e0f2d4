// One parsed class or interface: the neutral result of a source parser.
#include "reverse/analysis/Class.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

// A null method stores nothing. The returned pointer stays valid as the vector grows, because the
// vector moves only the unique_ptr and not the object.
AN_Method* AN_Class::AddMethod(std::unique_ptr<AN_Method> method)
{
    if (!method)
        return nullptr;
    m_operations.push_back(std::move(method));
    return m_operations.back().get();
}

AN_Variable* AN_Class::AddVariable(std::unique_ptr<AN_Variable> variable)
{
    if (!variable)
        return nullptr;
    m_attributes.push_back(std::move(variable));
    return m_attributes.back().get();
}

// Walks the text once, tracking the "<" nesting depth. A "." or "::" at depth 0 restarts the name
// after it, and the first "<" at depth 0 ends it. For example, "java.util.AbstractMap<K, V>"
// restarts after each dot and ends at "<", giving "AbstractMap".
std::string AN_BaseClassName(const std::string& written)
{
    size_t start = 0;
    size_t end = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < written.size(); ++i)
    {
        const char c = written[i];
        if (c == '<')
        {
            // Only the outermost "<" after the latest qualifier sets the end, so "Outer<T>::Inner"
            // first ends at "<", then the "::" resets both, giving "Inner".
            if (depth++ == 0 && end == std::string::npos)
                end = i;
        }
        else if (c == '>')
            --depth;
        else if (depth == 0 && (c == '.' || (c == ':' && i + 1 < written.size() && written[i + 1] == ':')))
        {
            // A qualifier: the name starts again after it.
            i += c == ':' ? 1 : 0;
            // For "::" the index was moved onto the second colon, so the name starts after both
            // colons.
            start = i + 1;
            end = std::string::npos;
        }
    }
    // With no "<" the end stays npos, and substr then takes the rest of the text.
    const std::string name = written.substr(start, end == std::string::npos ? end : end - start);
    const size_t first = name.find_first_not_of(' ');
    // Trims blanks at both ends only; an all-blank or empty name gives an empty string.
    return first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool AN_Class::HasModifier(const std::string& word) const
{
    return std::find(m_modifiers.begin(), m_modifiers.end(), word) != m_modifiers.end();
}

namespace
{
// Keeps the first of each key in items, in order; appendKey appends an
// item's key to a text. All keys go into one text and are sorted by key and
// then position, so the first of equal keys is found without a set of
// strings (classes have hundreds of members, few of them repeated).
template <class Item, class AppendKey>
void KeepFirstOfEachKey(std::vector<std::unique_ptr<Item>>& items, AppendKey appendKey)
{
    // Fewer than two items cannot hold a repeat.
    const size_t count = items.size();
    if (count < 2)
        return;
    std::string keys;
    // Keys are kept as offsets into one text, not as views, because appending may reallocate it.
    // The view lambda below is built only after every key is in.
    std::vector<size_t> bounds(count + 1, 0);
    for (size_t i = 0; i < count; ++i)
    {
        appendKey(*items[i], keys);
        bounds[i + 1] = keys.size();
    }
    const auto key = [&](size_t i) { return std::string_view(keys).substr(bounds[i], bounds[i + 1] - bounds[i]); };
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    // Ties are broken by position, so among equal keys the lowest index sorts first; std::sort
    // alone is not stable.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int compared = key(a).compare(key(b));
        return compared < 0 || (compared == 0 && a < b);
    });
    std::vector<bool> repeated(count, false);
    // Only a key equal to its sorted predecessor is marked, so the first of each key stays. For
    // example, keys "a", "b", "a" sort to 0, 2, 1, which marks item 2 and keeps items 0 and 1.
    for (size_t i = 1; i < count; ++i)
        repeated[order[i]] = key(order[i]) == key(order[i - 1]);
    size_t kept = 0;
    // Compacts in place and keeps the relative order of the survivors; resize then drops the
    // moved-from tail.
    for (size_t i = 0; i < count; ++i)
        if (!repeated[i])
            items[kept++] = std::move(items[i]);
    items.resize(kept);
}

// Leaves from empty, so the class merged away owns no members when it is destroyed.
template <class Item>
void MoveAll(std::vector<Item>& from, std::vector<Item>& to)
{
    for (Item& item : from)
        to.push_back(std::move(item));
    from.clear();
}

// Adds each item that no element of to matches yet. Because to grows during the loop, a repeat
// within from is also added only once.
template <class Item, class Same>
void AddMissing(const std::vector<Item>& from, std::vector<Item>& to, Same same)
{
    for (const Item& item : from)
        if (std::none_of(to.begin(), to.end(), [&](const Item& present) { return same(item, present); }))
            to.push_back(item);
}
} // namespace

// Members are moved over unconditionally. This class's own members come first, so the
// deduplication keeps them over the other's copies. Bases match by name only, so this class's
// access words win.
void AN_Class::Merge(AN_Class& other)
{
    MoveAll(other.m_attributes, m_attributes);
    MoveAll(other.m_operations, m_operations);
    AddMissing(other.m_bases, m_bases, [](const AN_BaseClass& a, const AN_BaseClass& b) { return a.name == b.name; });
    AddMissing(other.m_interfaces, m_interfaces, std::equal_to<std::string>());
    DropRepeatedMembers();
}

// Attributes repeat by name alone, and operations by the signature text of AppendSignature.
void AN_Class::DropRepeatedMembers()
{
    KeepFirstOfEachKey(m_attributes,
                       [](const AN_Variable& attribute, std::string& keys) { keys += attribute.GetName(); });
    KeepFirstOfEachKey(m_operations,
                       [](const AN_Method& operation, std::string& keys) { operation.AppendSignature(keys); });
}

// The first pass picks one keeper per name: the first class of that name, replaced once by the
// first non-specialisation if the first was a specialisation. For example, "Box<bool>", "Box",
// "Box" gives the second as keeper.
std::vector<std::string> AN_MergeRepeatedClasses(AN_ClassList& classes)
{
    std::unordered_map<std::string, AN_Class*> kept;
    for (const auto& cls : classes)
    {
        if (cls->GetName().empty())
            continue;
        auto [found, added] = kept.emplace(cls->GetName(), cls.get());
        // Once the keeper is a non-specialisation this condition fails, so later plain classes of
        // that name never replace it.
        if (!added && found->second->IsSpecialization() && !cls->IsSpecialization())
            found->second = cls.get();
    }
    std::vector<std::string> leftOut;
    auto repeated = [&](std::unique_ptr<AN_Class>& cls) {
        if (cls->GetName().empty())
            return false;
        // The lookup always succeeds, since the first pass put in every non-empty name.
        AN_Class* keeper = kept.find(cls->GetName())->second;
        if (keeper == cls.get())
            return false;
        // A plain class that is not the keeper can only meet a plain keeper, so merging never
        // pours a class into a specialisation.
        if (cls->IsSpecialization())
            leftOut.push_back(cls->GetName() + cls->GetSpecialization() + " (line " + std::to_string(cls->GetLine()) +
                              ")");
        else
            keeper->Merge(*cls);
        return true;
    };
    // Erasing destroys the merged classes; Merge has already moved their members out.
    classes.erase(std::remove_if(classes.begin(), classes.end(), repeated), classes.end());
    // Also runs on classes that had no repeat, so members repeated within a single class body are
    // dropped as well.
    for (const auto& cls : classes)
        cls->DropRepeatedMembers();
    return leftOut;
}
