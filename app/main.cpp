// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/start.h"

int main(int argc, char **argv) { return screens::startQuiz(argc, argv); }
