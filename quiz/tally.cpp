// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/tally.h"

#include <limits>

namespace quiz {

// Sums are formed in int, wide enough for any two 16-bit values, and narrowed only after the range
// check, so counts stay exact or OverflowError is thrown.
std::int16_t checkedAdd(std::int16_t a, std::int16_t b)
{
    const int sum = int{a} + int{b};
    if (sum > std::numeric_limits<std::int16_t>::max() || sum < std::numeric_limits<std::int16_t>::min())
        throw OverflowError("Desbordamiento: la cuenta sale del intervalo de -32768 a 32767.");
    return static_cast<std::int16_t>(sum);
}

// Each partial sum is checked, so order matters: 32767, 1, -1 throws although the total fits. An
// empty span gives 0.
std::int16_t checkedSum(std::span<const std::int16_t> values)
{
    std::int16_t sum = 0;
    for (const std::int16_t value : values)
        sum = checkedAdd(sum, value);
    return sum;
}

// At 32767 checkedAdd throws before the assignment runs, which keeps the old count.
void recordRight(Tally &tally) { tally.rightCount = checkedAdd(tally.rightCount, 1); }
void recordWrong(Tally &tally) { tally.wrongCount = checkedAdd(tally.wrongCount, 1); }

} // namespace quiz
