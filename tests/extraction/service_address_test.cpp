#include "extraction/service_address.h"
#include "support/test_program.h"

#include <QCoreApplication>

using namespace fennick;
using namespace Qt::StringLiterals;

namespace {

QString location(const char *address, const char *model = "m", const char *apiKey = "k") {
    const auto url =
        endpointUrl(QString::fromUtf8(address), QString::fromUtf8(model), QString::fromUtf8(apiKey));
    return url ? url->toString(QUrl::FullyEncoded) : u"refused"_s;
}

} // namespace

class ServiceAddressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onDeviceStandsForTheOwnEngine() {
        QVERIFY(isOnDevice(u"on-device"_s));
        QVERIFY(!isOnDevice(u"https://on-device"_s));
        QVERIFY(!isOnDevice(u"on-device/"_s));
        QVERIFY(!endpointUrl(u"on-device"_s, u"m"_s, u"k"_s));
    }

    void locationIsComposedVerbatim() {
        QCOMPARE(location("https://generativelanguage.googleapis.com", "gemini-2.5-flash", "AIza"),
                 u"https://generativelanguage.googleapis.com/v1beta/models/"
                 "gemini-2.5-flash:generateContent?key=AIza"_s);
        QCOMPARE(location("http://127.0.0.1:47111", "tuned/x", "a+b%20c"),
                 u"http://127.0.0.1:47111/v1beta/models/tuned/x:generateContent?key=a+b%20c"_s);
    }

    void keyKeepsItsByteOrderMark() {
        const auto url = endpointUrl(u"https://example.org"_s, u"m"_s, u"\uFEFFk"_s);
        QVERIFY(url);
        QCOMPARE(url->query(QUrl::FullyEncoded), u"key=%EF%BB%BFk"_s);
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
        QCOMPARE(location("https://example.org", "my model", "k"), u"refused"_s);
        QCOMPARE(location("https://example.org", "m", "a b"), u"refused"_s);
        QCOMPARE(location("https://example.org", "m", "a%zz"), u"refused"_s);
    }
};

int service_address_test(int argc, char **argv) {
    return fennick::test::runTest<QCoreApplication, ServiceAddressTest>(argc, argv);
}
#include "service_address_test.moc"
