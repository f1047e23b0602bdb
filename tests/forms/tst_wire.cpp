#include "base/Error.h"
#include "forms/Wire.h"
#include "support/TestEnv.h"

#include <QPushButton>

namespace {

// A form whose handler fails the way a routine fails: with an Error.
class Failing : public QWidget {
public:
    explicit Failing(ModCommon& common) : button(new QPushButton(this)) {
        Wire(common, button, &QPushButton::clicked, this, &Failing::Button_Click);
    }
    void Button_Click() {
        ++clicks;
        throw Error(Error::DatabaseFailure, QStringLiteral("disk I/O error"));
    }
    QPushButton* button;
    int clicks = 0;
};

}  // namespace

// An Error out of a handler is shown and stops there; it never reaches Qt's event loop.
class TestWire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorOfAHandlerIsShown() {
        TestEnv env;
        Failing form(*env.common);
        form.button->click();
        form.button->click();
        QCOMPARE(form.clicks, 2);
        QCOMPARE(env.prompts.TakeTexts(),
                 QStringList({QStringLiteral("disk I/O error"), QStringLiteral("disk I/O error")}));
        QCOMPARE(env.prompts.Shown.first().icon, Prompts::Icon::Exclamation);
        env.Check();
    }
};

QUORVIN_TEST_MAIN(TestWire)
#include "tst_wire.moc"
