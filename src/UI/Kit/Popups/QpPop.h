#pragma once
#include <QVariant>
#include <functional>
#include "QpEdgeInsets.h"

class QWidget;

// Shows any view as a pop-up over a parent view, inside a frame (a scroll view the size of the
// parent that follows the keyboard) holding one container:
//   type 0  dialog: dimmed, a rounded box with the title (data), the view and "取消" / "确定"
//   type 1  bottom panel: dimmed, the view slides up from the bottom edge
//   type 2  a transparent layer that closes on a tap
//   type 3  a transparent layer with a grey box growing downwards under the anchor
//   above 3 a dialog with the tap-to-close layer behind it
// Width and height types: 0 the value in points, 1 a fraction of the parent's size, 2 the view's
// own size. The frame and the close block are kept on the view.
using QpPopCloseBlock = std::function<bool(QWidget* view, QWidget* button)>;

void popType(QWidget* view, quint64 type, QWidget* anchor, QWidget* parent, qint64 widthType, qreal width,
             qint64 heightType, qreal height, const QpEdgeInsets& edges, const QVariant& style, const QVariant& data);
// Removes the frame at once (the close block is not asked); nothing when none is shown.
void popClose(QWidget* view);
// Asked when a dialog button is pressed: YES closes, NO keeps the dialog. Kept for later showings.
void handlePopCloseBlock(QWidget* view, QpPopCloseBlock block);

QWidget* popFrame(QWidget* view);
void setPopFrame(QWidget* view, QWidget* frame);
QpPopCloseBlock popCloseBlock(QWidget* view);
void setPopCloseBlock(QWidget* view, QpPopCloseBlock block);

// Tap on the transparent layer: closes.
void actionFrameClick(QWidget* view, QObject* sender);
// A dialog button (tag 0 "取消", 1 "确定"): asks the close block, then closes or stays.
void actionDialogBtn(QWidget* view, QWidget* button);
// Target for tap recognisers: closes.
void handleSingleFingerEvent(QWidget* view, QObject* sender);
