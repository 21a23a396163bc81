// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/wrappingbutton.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {
namespace {

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

QString escapeAmpersands(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

// The style keeps every button face it draws, keyed by the identity of the palette, not its
// colours; yet each widget holds its own copy of an equal palette. Drawn with one shared copy
// per set of colours, equal buttons take their face from the cache instead of drawing it anew.
QPalette sharedPalette(const QPalette &palette)
{
    static std::vector<QPalette> palettes;
    auto known = std::find(palettes.begin(), palettes.end(), palette);
    QPalette shared = known != palettes.end() ? *known : palettes.emplace_back(palette);
    // Which group is current (disabled, inactive) belongs to the widget, not to the colours.
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

} // namespace

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(escapeAmpersands(caption), parent), m_caption(caption)
{
}

QRect WrappingButton::captionRect(const QStyleOptionButton &option) const
{
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void WrappingButton::drawFace(QPainter &painter, QStyleOptionButton option) const
{
    option.palette = sharedPalette(option.palette);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void WrappingButton::drawCaption(QPainter &painter, const QStyleOptionButton &option) const
{
    style()->drawItemText(&painter, captionRect(option), kCaptionFlags, palette(), isEnabled(), m_caption,
                          QPalette::ButtonText);
}

void WrappingButton::rehearse(qreal devicePixelRatio)
{
    QImage scratch((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    scratch.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&scratch);
    painter.setFont(font());
    QStyleOptionButton plain;
    initStyleOption(&plain);
    // A window is drawn first before it is activated, and again once it is, with the focus on
    // one of its buttons.
    const std::pair<QPalette::ColorGroup, QStyle::State> looks[]{
        {QPalette::Inactive, {}},
        {QPalette::Active, QStyle::State_Active},
        {QPalette::Active, QStyle::State_Active | QStyle::State_HasFocus},
    };
    for (const auto &[group, state] : looks) {
        QStyleOptionButton option = plain;
        option.state |= state;
        option.palette.setCurrentColorGroup(group);
        drawFace(painter, option);
    }
    drawCaption(painter, plain);
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    drawFace(painter, option);
    drawCaption(painter, option);
}

} // namespace ui
