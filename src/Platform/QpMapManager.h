#pragma once
#include <QString>
#include "QpMapGeneralDelegate.h"
#include "QpWeakDelegate.h"

// The map package's manager: started once with the application's access key (24 letters and
// digits) and a general delegate. The package is told when the application leaves and regains
// the foreground.
class QpMapManager {
public:
    // Whether the key is accepted; a refused start leaves the manager stopped.
    bool start(const QString& key, QpMapGeneralDelegate* delegate);
    bool isStarted() const { return m_started; }
    QpMapGeneralDelegate* generalDelegate() const { return m_delegate.get(); }
    static bool isValidKey(const QString& key);

    // Foreground state of the package (the application delegate's life-cycle hooks call these).
    static void willBackGround();
    static void didForeGround();
    static bool isInForeground();

private:
    bool m_started = false;
    QpWeakDelegate<QpMapGeneralDelegate> m_delegate;
};
