#include "extraction/service_address.h"
#include "support/test_program.h"

#include <QCoreApplication>

using namespace fennick;

namespace {

QString location(const char *address, const char *model = "m", const char *apiKey = "k") {
    const auto url =
        endpointUrl(QString::fromUtf8(address), QString::fromUtf8(model), QString::fromUtf8(apiKey));
    return url ? url->toString(QUrl::FullyEncoded) : QStringLiteral("refused");
}

} // namespace

class ServiceAddressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onDeviceStandsForTheOwnEngine() {
        QVERIFY(isOnDevice(QStringLiteral("on-device")));
        QVERIFY(!isOnDevice(QStringLiteral("https://on-device")));
        QVERIFY(!isOnDevice(QStringLiteral("on-device/")));
        QVERIFY(!endpointUrl(QStringLiteral("on-device"), QStringLiteral("m"), QStringLiteral("k")));
    }

    void locationIsComposedVerbatim() {
        QCOMPARE(location("https://generativelanguage.googleapis.com", "gemini-2.5-flash", "AIza"),
                 QStringLiteral("https://generativelanguage.googleapis.com/v1beta/models/"
                                "gemini-2.5-flash:generateContent?key=AIza"));
        QCOMPARE(location("http://127.0.0.1:47111", "tuned/x", "a+b%20c"),
                 QStringLiteral("http://127.0.0.1:47111/v1beta/models/tuned/x:generateContent?key=a+b%20c"));
    }

    void keyKeepsItsByteOrderMark() {
        const auto url = endpointUrl(QStringLiteral("https://example.org"), QStringLiteral("m"),
                                     QStringLiteral("\uFEFFk"));
        QVERIFY(url);
        QCOMPARE(url->query(QUrl::FullyEncoded), QStringLiteral("key=%EF%BB%BFk"));
    }

    void plainHttpIsForLoopbackOnly_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("isAccepted");
        const auto add = [](const char *address, bool isAccepted) {
            QTest::newRow(address) << QByteArray(address) << isAccepted;
        };
        add("http://127.0.0.1:1", true);
        add("http://127.8.8.8", true);
        add("http://localhost:8080", true);
        add("http://[::1]:8080", true);
        add("https://example.org", true);
        add("https://example.org:8443", true);
        add("http://example.org", false);
        add("http://10.0.0.1", false);
        add("http://localhost.example.org", false);
        add("http://127.0.0.1.example.org", false);
        add("ftp://127.0.0.1", false);
        add("127.0.0.1:8080", false);
        add("https://", false);
        add("", false);
        add("https://user:password@example.org", false);
        add("https://example.org/path", false);
        add("https://example.org?x", false);
        add("https://example.org#x", false);
        add("https://exa mple.org", false);
        add("https://example.org:99999", false);
        add("on-device", false);
    }
    void plainHttpIsForLoopbackOnly() {
        QFETCH(QByteArray, address);
        QFETCH(bool, isAccepted);
        QCOMPARE(location(address.constData()) != u"refused", isAccepted);
    }

    void modelOrKeyThatMakesNoUrlIsRefused() {
        QCOMPARE(location("https://example.org", "my model", "k"), QStringLiteral("refused"));
        QCOMPARE(location("https://example.org", "m", "a b"), QStringLiteral("refused"));
        QCOMPARE(location("https://example.org", "m", "a%zz"), QStringLiteral("refused"));
    }
};

int service_address_test(int argc, char **argv) {
    return fennick::test::runTest<QCoreApplication, ServiceAddressTest>(argc, argv);
}
#include "service_address_test.moc"
