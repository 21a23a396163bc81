// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QString;
class QWidget;

namespace ui {

// Tells screen readers what the pictures are: each is named from the catalogue, and one that
// takes clicks is a button that can be pressed. The quiz's windows, and the labels that announce
// news (AnnouncedLabel), are described here too; other labels and buttons by the toolkit itself.
// Calling it again does nothing.
void installAccessibility();

// Where the toolkit's bridge tells screen readers no help text (Qt 6.4), groups a window's
// options that take the focus in one tool bar named by what the window tells as it appears (the
// question), which the window then no longer tells itself; with later releases it does nothing,
// the options' help telling the question. Before a screen reader asks for any of them.
void groupOptions(QWidget &window, const QList<QWidget *> &options);

// Adds a sentence to what a screen reader reads in one go, after a full stop unless the text
// already ends in punctuation.
void appendSentence(QString &text, const QString &sentence);

} // namespace ui
