#pragma once
#include "QpWebEnginePage.h"

class QWebEngineView;
class QWebEnginePage;

// The web engine module's page: a Qt WebEngine view and page that run every navigation past
// the web view that hosts them.
class QpEngineWebPage : public QpWebEnginePage {
public:
    QpEngineWebPage(QWidget* parent, Host* host);
    ~QpEngineWebPage() override;

    QWidget* widget() const override;
    void load(const QUrl& url) override;
    void setHtml(const QString& html, const QUrl& baseUrl) override;
    void reload() override;
    void stop() override;
    void back() override;
    void forward() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    QUrl url() const override;
    QString title() const override;
    QSize contentSize() const override;

private:
    QWebEngineView* m_view = nullptr;
    QWebEnginePage* m_page = nullptr;
};
