#pragma once

// What the fuzz targets share: the input as Qt sees bytes, and a failed property stops the run
// the way a crash does, so libFuzzer keeps the input.
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace inkhaven::fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

[[noreturn]] inline void fail(const char* what, const QByteArray& detail = QByteArray()) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace inkhaven::fuzz
