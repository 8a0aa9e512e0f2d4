// A class template whose qualified base holds a comma in its type arguments,
// and a parameter whose type holds a parameter list of its own.
class Journal
{
public:
    int Count() const;
};

template <class K, class V>
class Ledger : public std::map<K, V>, public Journal
{
public:
    void Subscribe(std::function<void(const std::string&)> handler, int priority);
};
