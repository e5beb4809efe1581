/*
 * Static about page: viewDidLoad stacks the logo, the name and the version, each centred, in one
 * section between wide spacings, and viewWillAppear sets the title on every appearance.
 */
#include "QpMineAboutViewController.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineAboutViewController, QpStoryboards::Mine);

namespace {
constexpr int kLogoSide = 80;
const QString kApplicationName = u"岚禾悦享"_s;
}

QpMineAboutViewController::QpMineAboutViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineAbout.nameString());
}

void QpMineAboutViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* section = QpPage::section(page->column(), u"aboutSection"_s);
    // qobject_cast yields null if the section's layout is not a vertical box; the lines below use
    // it directly.
    auto* column = qobject_cast<QVBoxLayout*>(section->layout());
    column->setSpacing(QpPalette::kMargin);
    column->addSpacing(QpPalette::kMarginWide);
    auto* logo = new QpImageView(section);
    logo->setObjectName(u"aboutLogo"_s);
    logo->setFixedSize(kLogoSide, kLogoSide);
    // AspectFit keeps the logo's proportions inside the 80 by 80 square.
    logo->setContentMode(QpImageView::ContentMode::AspectFit);
    logo->setImage(QpImages::named(u"logo_y"_s));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    QpLabel* name = QpPage::label(section, QpPalette::kFontLargeTitle, QpPalette::kTextDark, QpPage::Bold, u"aboutName"_s);
    name->setText(kApplicationName);
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    QpLabel* version = QpPage::label(section, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Plain, u"aboutVersion"_s);
    // The version line is "V" followed by the bundle version.
    version->setText(u"V"_s + QpUtility::getBundleVersion());
    version->setAlignment(Qt::AlignHCenter);
    column->addWidget(version);
    column->addSpacing(QpPalette::kMarginWide);
}

void QpMineAboutViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"关于我们"_s));
}
