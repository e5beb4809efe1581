#pragma once

class QWidget;

// Collapses `view` to no height under `cell` (when given) and hides it.
void hideViewToCell(QWidget* view, QWidget* cell);
// The view with this tag: `view` itself or its first descendant carrying it.
QWidget* getSubviewWithTag(QWidget* view, int tag);
