// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/builder.h"

#include "ui/announcedlabel.h"
#include "ui/catalogue.h"
#include "ui/look.h"
#include "ui/picturewidgets.h"
#include "ui/wrappingbutton.h"

#include <QLabel>
#include <QWidget>

#include <ranges>

namespace ui {
namespace {

// Builds a window and its child controls from a screen's table. `build` applies the window's
// settings, then passes each record to `makeControl`, which picks the label, button or picture
// widget by kind. The object names given there are what the tab-order step looks up afterwards, so
// controls must be made and named first. Every control is a child of the window, which owns and
// deletes it.
constexpr const char *kProgramCaption = "~Quizarria~";

QRect rectOf(const Box &box) { return {box.left, box.top, box.width, box.height}; }

// QLabel centres vertically; text here starts at the top of its box.
Qt::Alignment labelAlignment(const ControlRecord &record)
{
    return Qt::AlignTop | (record.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
}

QWidget *makeLabel(const ControlRecord &record, QWidget &window)
{
    auto *label = record.announced ? new AnnouncedLabel(&window) : new QLabel(&window);
    // QLabel otherwise guesses the format, and a caption that looks like markup would be rendered
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text(record.caption));
    label->setWordWrap(true);
    label->setAlignment(labelAlignment(record));
    label->setFont(fontFor(record.font));
    // A label paints no background by default, so without this a colour set in the palette below
    // would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    // `fromRgb` ignores the alpha byte, so table colours are always opaque.
    if (record.textColor)
        palette.setColor(QPalette::WindowText, QColor::fromRgb(*record.textColor));
    if (record.background)
        palette.setColor(QPalette::Window, QColor::fromRgb(*record.background));
    label->setPalette(palette);
    return label;
}

QWidget *makeButton(const ControlRecord &record, QWidget &window)
{
    auto *button = new WrappingButton(text(record.caption), &window);
    button->setFont(fontFor(record.font));
    // In a dialog, Enter can press an auto-default button that does not have the focus.
    button->setAutoDefault(false);
    if (record.background) {
        // The graphical style: the whole face takes the colour.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColor::fromRgb(*record.background));
        button->setPalette(palette);
    }
    return button;
}

} // namespace

QWidget *makeControl(const ControlRecord &record, QWidget &window)
{
    switch (record.kind) {
    case Kind::Label:
        return makeLabel(record, window);
    case Kind::Button:
        return makeButton(record, window);
    case Kind::Picture:
        if (record.clicks)
            return new PictureButton(record.picture, record.stretch, &window);
        return new PictureView(record.picture, record.stretch, &window);
    }
    // Reached only by a value outside the enum. `build` uses the result unchecked, so a new kind
    // needs its own case above.
    return nullptr;
}

void setBackground(QWidget &window, std::optional<QRgb> background)
{
    if (!background)
        return;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(*background));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

int labelTextFlags(const ControlRecord &record)
{
    // Shares `labelAlignment` with `makeLabel`, so text measured with these flags is aligned as
    // the label draws it.
    return int(labelAlignment(record)) | Qt::TextWordWrap | Qt::TextForceLeftToRight;
}

void build(QWidget &window, const ScreenDescription &description)
{
    window.setObjectName(QString::fromLatin1(description.name));
    window.setWindowTitle(text(kProgramCaption));
    window.setWindowIcon(programIcon());
    window.setFixedSize(description.client);
    setBackground(window, description.background);

    // A later sibling is drawn over an earlier one, so the bottommost is made first.
    QList<QWidget *> buttons;
    // For a table of button A, picture P, button B, the order made is B, P, A; raising B and then
    // A leaves P, B, A from bottom to top.
    for (const ControlRecord &record : description.controls | std::views::reverse) {
        QWidget *control = makeControl(record, window);
        control->setObjectName(QString::fromLatin1(record.name));
        control->setGeometry(rectOf(record.box));
        if (record.kind == Kind::Button)
            buttons << control;
    }
    // Buttons lie over every label and picture, keeping their own order among themselves.
    for (QWidget *button : buttons)
        button->raise();

    // For names a, b, c: a takes the focus, then a is linked to b and b to c. An empty list sets
    // neither focus nor order.
    QWidget *previous = nullptr;
    for (const char *name : description.tabOrder) {
        // Each name must be that of a control in the table, as the result is used without a null
        // check.
        auto *next = window.findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        if (previous)
            QWidget::setTabOrder(previous, next);
        else
            next->setFocus();
        previous = next;
    }
}

ScreenWindow::ScreenWindow(const ScreenDescription &description) { build(*this, description); }

} // namespace ui
