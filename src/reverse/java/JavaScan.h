// The Java source scanner: ten delimiters, so "<", ">", "*" and "@" stay in words;
// annotations are passed over like comments.
#pragma once

#include "model/scan/LexScan.h"

class AX_JavaScan : public AX_LexScan
{
public:
    AX_JavaScan();
    ~AX_JavaScan() override = default;

protected:
    // Skips annotations ("@Name", "@a.b.Name", each with an optional argument
    // list) before the token, so they never reach a modifier list, a type or
    // a look-ahead test. "@interface" is a keyword and stays.
    void ReadToken(std::string& target, size_t& pos) override;

private:
    static bool IsAnnotation(const std::string& token);
    // From behind the annotation's first word: its ".name" parts and a
    // balanced argument list; target then holds the token after it.
    void SkipAnnotation(std::string& target, size_t& pos);
};
