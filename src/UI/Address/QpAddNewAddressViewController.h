#pragma once
#include "QpAreaChooseDelegate.h"
#include "QpBaseViewController.h"
#include "QpModelDeliveryAddress.h"
#include "QpModelRef.h"
#include <QVariant>

class QLineEdit;
class QpButton;
class QpLabel;
class QpPage;
class QpSwitch;

// The address form ("新增地址", or "编辑收货地址" when editing): receiver and telephone, the region
// picked in the region chooser, the detailed address and postcode, a tag ("单位", "家" or the
// user's own) and the default switch. Saving checks the fields in order (the first failure shows
// its toast), then adds or updates the address half a second later and pops when the server
// accepts it. The fields are found by tag inside their group views, as the rows of a storyboard.
class QpAddNewAddressViewController : public QpBaseViewController, public AreaChooseDelegate {
    Q_OBJECT
    Q_PROPERTY(bool isEdit READ isEdit WRITE setIsEdit)
    Q_PROPERTY(bool isFirbidenDefault READ isFirbidenDefault WRITE setIsFirbidenDefault)
    // A QpModelRef<QpModelDeliveryAddress>, or nothing.
    Q_PROPERTY(QVariant deliverAddress READ deliverAddressValue WRITE setDeliverAddressValue)
public:
    static constexpr int kTagUnit = 1001;
    static constexpr int kTagHome = 1002;
    static constexpr int kTagCustom = 1003;
    static constexpr qint64 kRequestDelayMs = 500;

    QpAddNewAddressViewController();

    bool isEdit() const { return m_isEdit; }
    void setIsEdit(bool edit) { m_isEdit = edit; }
    bool isFirbidenDefault() const { return m_firbidenDefault; }
    void setIsFirbidenDefault(bool forbidden) { m_firbidenDefault = forbidden; }
    QpModelRef<QpModelDeliveryAddress> deliverAddress() const { return m_address; }
    QVariant deliverAddressValue() const { return QVariant::fromValue(m_address); }
    void setDeliverAddressValue(const QVariant& value) { m_address = value.value<QpModelRef<QpModelDeliveryAddress>>(); }

    QString areaId() const { return m_areaId; }
    int typeTag() const { return m_typeTag; }
    bool defaultFlag() const { return m_isDefault; }
    int topToTagView() const { return m_topToTagView; }

    QWidget* receiverView() const { return m_receiverView; }
    QWidget* cityView() const { return m_cityView; }
    QWidget* addressView() const { return m_addressView; }
    QWidget* tagTypeView() const { return m_tagTypeView; }
    QWidget* tagInputView() const { return m_tagInputView; }
    QpSwitch* defaultSwitchBtn() const { return m_switch; }
    QpPage* ibScrollerView() const { return m_scroll; }
    QpButton* saveButton() const { return m_save; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getArea(const QString& area, const QString& areaId) override;
    void switchAction();
    void updateTagBtn();
    void handleAddressTap();
    void saveClick();

private:
    QLineEdit* field(QWidget* group, int tag) const;
    QString checkFailure() const;
    void showRegion(const QString& text);

    bool m_isEdit = false;
    bool m_firbidenDefault = false;
    QpModelRef<QpModelDeliveryAddress> m_address;
    QString m_areaId;
    int m_typeTag = kTagUnit;
    bool m_isDefault = false;
    int m_topToTagView = -42;

    QpPage* m_scroll = nullptr;
    QWidget* m_receiverView = nullptr;
    QWidget* m_cityView = nullptr;
    QWidget* m_addressView = nullptr;
    QWidget* m_tagTypeView = nullptr;
    QWidget* m_tagInputView = nullptr;
    QWidget* m_defaultView = nullptr;
    QpSwitch* m_switch = nullptr;
    QpButton* m_save = nullptr;
};
