/*
 * Shows the registration agreement as one page of fixed text. viewDidLoad puts a page on the
 * screen and takes its one section. For each entry of kParagraphs it adds a bold wrapping heading
 * label, then a grey body label, both passed through NSlocalizedStingKey, and a stretch ends the
 * column. viewWillAppear sets the bar's title each time the screen appears.
 */
#include "QpLoginRegisterAgreementViewController.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpScreenRegistry.h"
#include "QpUtility.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpLoginRegisterAgreementViewController, QpStoryboards::Login);

namespace {
// The agreement's paragraphs: a heading, then its text.
const std::pair<const char16_t*, const char16_t*> kParagraphs[] = {
    {u"一、协议的接受",
     u"用户在注册前应仔细阅读本协议。点击“注册”即表示用户已阅读并同意本协议的全部内容，本协议即在用户与平台之间生效。"},
    {u"二、账户与密码",
     u"用户以本人手机号码注册账户，并对账户和密码的保管负责。因用户保管不善造成的损失由用户自行承担；发现账户被他人使用时，请立即修改密码并联系客服。"},
    {u"三、个人信息",
     u"平台仅为提供服务所必需而收集和使用用户的个人信息，并采取合理的措施加以保护，未经用户同意不向第三方提供，法律法规另有规定的除外。"},
    {u"四、积分与支付",
     u"福利积分、企业卡和商户券的发放、使用和有效期以发放单位和平台公布的规则为准。用户应确认订单和支付信息无误后再行支付。"},
    {u"五、协议的变更",
     u"平台可根据业务需要修改本协议，修改后的协议在平台公布后生效。用户继续使用服务即视为接受修改后的协议。"},
};
}  // namespace

QpLoginRegisterAgreementViewController::QpLoginRegisterAgreementViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(QpScreens::LoginRegisterAgreement.nameString());
}

void QpLoginRegisterAgreementViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* section = QpPage::section(page->column(), u"agreement"_s);
    // The cast gives null when the section's layout is not a QVBoxLayout; the labels are then
    // still made inside the section but are put in no layout.
    auto* column = qobject_cast<QVBoxLayout*>(section->layout());
    // Five pairs give ten labels, each heading placed before its body.
    for (const auto& [heading, body] : kParagraphs) {
        QpLabel* title = QpPage::label(section, QpPalette::kFontCaption, QpPalette::kTextDark, QpPage::Bold | QpPage::Wraps);
        title->setText(QpUtility::NSlocalizedStingKey(QString::fromUtf16(heading)));
        QpLabel* text = QpPage::label(section, QpPalette::kFontBody, QpPalette::kTextGrey);
        text->setText(QpUtility::NSlocalizedStingKey(QString::fromUtf16(body)));
        if (column) {
            column->addWidget(title);
            column->addWidget(text);
        }
    }
    page->column()->addStretch();
}

void QpLoginRegisterAgreementViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(QpUtility::NSlocalizedStingKey(u"注册协议"_s)));
}
