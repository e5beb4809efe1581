#pragma once
#include <functional>

class QObject;
class QpRefreshNormalHeader;
class QpScrollView;

// The pull-to-refresh header of a list screen, written once: the platform's normal header without its
// last-updated line. Pulling it (or beginRefreshing()) calls `refresh` while `owner` lives; a header
// outliving its owner calls nothing. With a scroll view the header goes on it and the view owns it;
// without one the caller owns it until it attaches it.
namespace QpListRefresh {
QpRefreshNormalHeader* attach(QpScrollView* scrollView, QObject* owner, std::function<void()> refresh);
}
