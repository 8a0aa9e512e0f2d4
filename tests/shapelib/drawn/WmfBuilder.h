// Builds small Windows metafiles byte by byte for the tests.
#pragma once

#include "shapelib/drawn/MetaFile.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class WmfBuilder
{
public:
    // Starts with the placeable header when bounds are given, then the metafile header.
    WmfBuilder() { Header(); }
    WmfBuilder(int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        U32(oglPLACEABLE_KEY);
        U16(0);
        for (int16_t v : {left, top, right, bottom})
            U16(static_cast<uint16_t>(v));
        U16(1440);
        U32(0);
        U16(0);
        Header();
    }

    // A record of the given function whose parameters are 16-bit words.
    WmfBuilder& Record(uint16_t function, std::initializer_list<int> words)
    {
        U32(static_cast<uint32_t>(3 + words.size()));
        U16(function);
        for (int w : words)
            U16(static_cast<uint16_t>(w));
        return *this;
    }
    // A record with raw parameter bytes (padded to whole words) and a declared size.
    WmfBuilder& Raw(uint32_t sizeWords, uint16_t function, const std::string& params)
    {
        U32(sizeWords);
        U16(function);
        m_bytes += params;
        return *this;
    }
    // A colour as the two words a record holds.
    static int Low(uint32_t rgb) { return rgb & 0xFFFF; }
    static int High(uint32_t rgb) { return rgb >> 16; }
    // Red, green and blue as the format packs them.
    static uint32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

    std::string Bytes() const { return m_bytes + std::string("\x03\0\0\0\0\0", 6); }
    std::string BytesWithoutEnd() const { return m_bytes; }

private:
    void Header()
    {
        for (int w : {1, 9, 0x300})
            U16(static_cast<uint16_t>(w));
        U32(0);
        U16(0);
        U32(0);
        U16(0);
    }
    void U16(uint16_t v)
    {
        m_bytes += static_cast<char>(v & 0xFF);
        m_bytes += static_cast<char>(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v & 0xFFFF));
        U16(static_cast<uint16_t>(v >> 16));
    }

    std::string m_bytes;
};
