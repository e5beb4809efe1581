#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running copy of the program per data folder. The first start holds a lock file in the folder
// for its whole run and listens on a local socket named after the folder; a later start on the same
// folder finds the lock held, connects there to ask the running copy to come to the front, and ends
// without touching the folder. A lock left by a process that no longer runs is taken over.
class QpInstanceLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Owner,       // this process holds the folder and hears later starts
        Running,     // a live process holds it
        Unlocked,    // no lock file can be made there (a read-only folder): run without one
    };

    static constexpr int kHandOverMs = 2000;   // the longest a later start waits for the running copy

    explicit QpInstanceLock(const QString& folder, QObject* parent = nullptr);
    ~QpInstanceLock() override;   // releases the lock

    Outcome acquire();
    // Asks the process holding the folder to come to the front, waiting at most `timeoutMs` for it
    // to take the connection. True when the request reached it.
    bool activateRunning(int timeoutMs = kHandOverMs) const;

    QString lockFilePath() const;
    // The local socket's name: a digest of the folder's canonical path, short and free of separators.
    static QString serverName(const QString& folder);

Q_SIGNALS:
    // A later start on the same folder asked for the window.
    void activationRequested();

private:
    void listen();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
