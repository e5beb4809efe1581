#pragma once
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class QpWindow;

// Per-test sandbox: temporary caches, documents and data folders, the manual clock, and
// recorded URL openings and process exits instead of real ones. Undone when destroyed.
class QpTestEnvironment {
public:
    explicit QpTestEnvironment(bool manualClock = true);
    ~QpTestEnvironment();

    QString root() const { return m_dir.path(); }
    QList<QUrl> openedURLs() const;
    QList<int> exitCodes() const { return *m_exits; }

    // A key window of phone size, shown offscreen (created on first use).
    QpWindow* window();

    // Moves the manual clock forward and lets queued events run.
    static void advance(qint64 ms);

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QList<int>> m_exits;
    std::unique_ptr<QpWindow> m_window;
};
