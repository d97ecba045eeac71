#pragma once
// Reading back what drawing code asked of the pictures.
#include <string>
#include <vector>

#include "KTest.h"

namespace rec {

// Runs f with every picture operation recorded; returns what it recorded.
// The recording stays readable through ktest::recorded() afterwards.
template <class F> std::vector<ktest::DrawCall> recordCalls(F f) {
    ktest::clearRecording();
    ktest::startRecording();
    f();
    ktest::stopRecording();
    return ktest::recorded();
}

// The calls on one picture, in order.
inline std::vector<ktest::DrawCall> callsOn(const std::vector<ktest::DrawCall>& calls, const std::string& picture) {
    std::vector<ktest::DrawCall> out;
    for (const ktest::DrawCall& c : calls)
        if (c.name == picture)
            out.push_back(c);
    return out;
}

} // namespace rec
