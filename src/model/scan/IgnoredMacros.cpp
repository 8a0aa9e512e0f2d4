// The macro names a source scan passes over.
#include "model/scan/IgnoredMacros.h"

void AX_IgnoredMacros::Add(const std::string& name)
{
    // A name like "FOO()" is stored as "FOO", while "()" alone, only two bytes long, stays whole.
    const bool hasParens = name.size() > 2 && name.compare(name.size() - 2, 2, "()") == 0;
    const std::string key = hasParens ? name.substr(0, name.size() - 2) : name;
    if (key.empty())
        return;
    m_keys.insert(key);
    // These bit and byte marks let Matches reject most tokens before hashing.
    m_lengthsByFirstByte[FirstByte(key)] |= LengthBit(key.size());
    m_lastBytes[static_cast<unsigned char>(key.back())] = true;
}
