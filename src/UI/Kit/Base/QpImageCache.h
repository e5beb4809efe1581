#pragma once
#include <QImage>
#include <QString>
#include "QpActivityIndicatorView.h"

class QpImageView;

// Web images with a spinner while they load, or bundled images by name, with a placeholder.
// A name never leaves the application: bundled pictures or the ones drawn in code (QpImages).
void cacheImageWithURL(QpImageView* view, const QString& url, const QImage& placeHolder);
void setImagePath(QpImageView* view, const QString& path, const QString& placeHolderPath);
void addActivityIndicatorWithStyle(QpImageView* view, QpActivityIndicatorView::Style style);
void updateActivityIndicatorFrame(QpImageView* view);
void removeActivityIndicator(QpImageView* view);
QpActivityIndicatorView* activityIndicator(QpImageView* view);
