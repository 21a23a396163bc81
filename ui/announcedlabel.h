// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace ui {

// Workaround: Qt 6.4: its AT-SPI bridge drops alerts and sends a changed text without the text.
// (Qt 6.8's still drops alerts; it sends the text. Qt 6.11 with Orca 51: the notification is read,
// alerts not re-checked.)
// A label whose news a screen reader reads out wherever the focus is: the verdict of an
// answer, a total. The toolkit's bridge to screen readers drops alerts and sends a changed text
// without the text, which a screen reader then does not read; what it does read is a
// notification that comes into view. So the label is a notification that stays out of view
// while it has nothing to say (it would be read as an empty one when its window shows) and
// shows itself again with each news.
class AnnouncedLabel : public QLabel {
    Q_OBJECT
public:
    explicit AnnouncedLabel(QWidget *parent = nullptr);

    // Workaround: Orca 43: it silences what it is saying when a window goes.
    // (Kept whatever reads the quiz: it cannot tell, and waiting costs Orca 48 nothing.)
    // Shows the text and has it read out, as spoken if given (a number with its word), else as
    // shown. A screen reader silences what it is saying when a window goes: while another window
    // is active (the reply dialog closing), later news waits until this one is active again.
    // The first news cannot wait, as it shows at once; the toolkit makes the reply dialog's
    // parent active before the dialog returns.
    void announce(const QString &text, const QString &spoken = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellNewsChanged();
    void tellWindowChanged();
    void readOut();

    bool m_waiting = false;
};

} // namespace ui
