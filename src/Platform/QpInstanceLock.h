#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;
class QpTimer;

// One running copy of the program per data folder. The first start holds a lock file in the folder
// for its whole run, renews the file's time while it runs and listens on a local socket named after
// the folder; a later start on the same folder finds the lock held, connects there to ask the running
// copy to come to the front, and ends without touching the folder.
// A lock that no running copy holds is taken over: one no process of this computer holds (a killed
// copy's, an empty or unreadable file, one of this host name written under another machine id), and
// one of another computer whose time has not been renewed for kStaleMs.
class QpInstanceLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Owner,       // this process holds the folder and hears later starts
        Running,     // a live process of this computer holds it: hand over to it
        Elsewhere,   // a copy on another computer holds it (its lock is renewed)
        Unlocked,    // no lock file can be made there, or a stale one cannot be removed (a read-only folder): run without one
    };
    Q_ENUM(Outcome)

    static constexpr int kHandOverMs = 2000;             // the longest a later start waits for the running copy
    static constexpr qint64 kRefreshMs = 60 * 1000;      // how often the holder renews its lock's time
    static constexpr qint64 kStaleMs = 5 * 60 * 1000;    // a lock of another computer not renewed for this long holds nobody

    explicit QpInstanceLock(const QString& folder, QObject* parent = nullptr);
    ~QpInstanceLock() override;   // releases the lock

    Outcome acquire();
    // Asks the process holding the folder to come to the front, trying again until it takes the
    // connection (it may not listen yet) or `timeoutMs` has passed. True when the request reached it.
    bool activateRunning(int timeoutMs = kHandOverMs) const;
    // What the user is told where this start ends without running: a copy on another computer holds the
    // folder (Elsewhere), or the copy running here did not take the hand-over (Running). Empty otherwise.
    QString refusalText(Outcome outcome) const;

    QString lockFilePath() const;
    // The local socket's name: a digest of the folder's canonical path, short and free of separators.
    static QString serverName(const QString& folder);

Q_SIGNALS:
    // A later start on the same folder asked for the window.
    void activationRequested();

private:
    enum class Verdict { Removed, LookAgain, Held, HeldElsewhere, Unremovable };
    Verdict judgeLock();
    void listen();
    void refresh() const;

    QString m_folder;
    QString m_holderHost;   // the host named by the lock that stopped this start
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QpTimer* m_refresh = nullptr;
};
