// Listed macros with an argument list: one right before the ";" that ends a
// declaration, one a statement of its own.
class Failure
{
};

class Account
{
public:
    virtual void err(const char *) const THROWS(Failure);
    int Balance() const;
    DECLARE_NO_COPY(Account);
    bool m_open;
};
