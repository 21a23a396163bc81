// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shipped quiz with verdict words of the caller's, so that a test can hear words beyond
// ASCII through the screen reader as a player would. Only the words differ: every row is the
// program's own, and the words go through the same decoding as the tables' texts.
//
// usage: other-verdicts RIGHT WRONG   (both in UTF-8)
#include "screens/start.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: other-verdicts RIGHT WRONG\n", stderr);
        return 2;
    }
    const char *right = argv[1];
    const char *wrong = argv[2];
    std::vector<screens::ScreenKind> rows(screens::chain().begin(), screens::chain().end());
    for (screens::ScreenKind &row : rows)
        std::visit(
            [&](auto &kind) {
                if constexpr (requires { kind.verdict; }) {
                    kind.verdict.right = right;
                    kind.verdict.wrong = wrong;
                }
            },
            row);
    return screens::startQuiz(argc, argv, [&rows](app::ScreenId id, app::ScreenRegistry &registry) {
        return screens::makeScreenFrom(id, rows.at(static_cast<std::size_t>(id)), registry);
    });
}
