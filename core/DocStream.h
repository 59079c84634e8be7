#pragma once
// Binary document stream held in memory: big-endian Int32 and Double, texts
// with one length byte. Reading past the end sets a sticky failure flag and
// answers zeros, so a reader checks Ok() once where it matters and never
// touches memory outside the buffer.
#include "core/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DocStream {
public:
    DocStream() = default;
    explicit DocStream(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}

    // Writing (at the current position; the buffer grows as needed).
    void WriteInt32(Int32 v);
    void WriteDouble(double v);
    // Answers false (and writes nothing) for a text longer than 255 bytes.
    bool WritePString(const std::string& s);

    // Reading; past the end: failure flag set, result 0 / 0.0 / empty.
    Int32 ReadInt32();
    double ReadDouble();
    std::string ReadPString();

    std::size_t Position() const { return pos_; }
    void SetPosition(std::size_t p) { pos_ = p; }
    std::size_t Length() const { return data_.size(); }
    std::size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    bool EndOfFile() const { return pos_ >= data_.size(); }

    bool Ok() const { return !failed_; }
    void SetFailed() { failed_ = true; }

    const std::vector<std::uint8_t>& Bytes() const { return data_; }

private:
    bool Take(std::size_t n);
    void Put(const std::uint8_t* p, std::size_t n);

    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};
