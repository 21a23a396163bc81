// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

namespace quiz {

// Every count in the quiz is a signed 16-bit number; leaving that range is a fatal error,
// never a silent wrap.
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

std::int16_t checkedAdd(std::int16_t a, std::int16_t b);
std::int16_t checkedSum(std::span<const std::int16_t> values);

// The answers given on one question screen.
struct Tally {
    std::int16_t rightCount = 0;
    std::int16_t wrongCount = 0;
};

// On overflow they throw and leave the counter as it was.
void recordRight(Tally &tally);
void recordWrong(Tally &tally);

} // namespace quiz
