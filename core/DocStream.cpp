/*
 * Encodes and decodes big-endian integers, doubles and length-prefixed texts in a memory buffer:
 * writes grow it through Put, reads are guarded by Take, whose refusal sticks so later reads also
 * answer zero or empty.
 */
#include "core/DocStream.h"

#include <bit>
#include <cstring>

void DocStream::Put(const std::uint8_t* p, std::size_t n)
{
    // A write after SetPosition back inside the buffer overwrites in place; only bytes past the
    // end extend it.
    if (pos_ + n > data_.size())
        data_.resize(pos_ + n);
    std::memcpy(data_.data() + pos_, p, n);
    pos_ += n;
}

bool DocStream::Take(std::size_t n)
{
    if (failed_ || n > Remaining()) {
        failed_ = true;
        return false;
    }
    return true;
}

void DocStream::WriteInt32(Int32 v)
{
    const auto u = static_cast<std::uint32_t>(v);
    // Most significant byte first: -2 (0xFFFFFFFE) writes FF FF FF FE.
    const std::uint8_t b[4] = {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
    Put(b, 4);
}

void DocStream::WriteDouble(double v)
{
    // The double's bits go out like an eight-byte integer, high byte first, so -0.0 survives the
    // round trip.
    const auto u = std::bit_cast<std::uint64_t>(v);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = std::uint8_t(u >> (56 - 8 * i));
    Put(b, 8);
}

bool DocStream::WritePString(const std::string& s)
{
    if (s.size() > 255)
        return false;
    const auto n = static_cast<std::uint8_t>(s.size());
    Put(&n, 1);
    Put(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    return true;
}

Int32 DocStream::ReadInt32()
{
    if (!Take(4))
        return 0;
    const std::uint8_t* b = data_.data() + pos_;
    pos_ += 4;
    const std::uint32_t u = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    return static_cast<Int32>(u);
}

double DocStream::ReadDouble()
{
    if (!Take(8))
        return 0.0;
    const std::uint8_t* b = data_.data() + pos_;
    pos_ += 8;
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u = (u << 8) | b[i];
    return std::bit_cast<double>(u);
}

std::string DocStream::ReadPString()
{
    if (!Take(1))
        return {};
    const std::size_t n = data_[pos_];
    ++pos_;
    // A length past the buffer's end fails the read with the length byte already consumed.
    if (!Take(n))
        return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}
