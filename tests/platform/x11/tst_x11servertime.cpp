/*
 * Checks how X11ServerTime tells the server's own timestamps from times that other clients put in
 * events. The tests build raw xcb events by hand and feed them to observe() with a local time in
 * milliseconds, first a motion event that sets the server's clock, then the event in question.
 * QtClock stands in for Qt's clock and takes the same times, so the tests can see whether the
 * values from resetTimes(), taken in order, bring it back to the server's time.
 */
#include "platform/x11/x11servertime.h"

#include <QtTest>

#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <array>
#include <cstring>
#include <optional>

namespace {

// X hands out extension numbers at run time, so X11ServerTime is told them. This one is matched
// against the extension field of generic events, while kXfixes is the base added to an XFixes
// event number.
constexpr quint8 kXinput = 131;
constexpr quint8 kXfixes = 87;

// Qt's clock as its xcb connection keeps it: it takes the time of an event when that is later, in
// the wrapping order of 32-bit times, or when it has none yet.
struct QtClock
{
    // The signed difference gives the order across the wrap: from 0xfffffff0 to 0x10 it is 32, so
    // the later time is taken. It also means that one step can move the clock forward by less than
    // 2^31 ms, about 24.8 days, and not back.
    void take(xcb_timestamp_t t)
    {
        if (qint32(t - time) > 0 || time == XCB_CURRENT_TIME)
            time = t;
    }
    xcb_timestamp_t time = XCB_CURRENT_TIME;
};

// An event as xcb hands it over: room for the largest, read through the generic header.
struct Wire
{
    // Copies the event into the zeroed buffer, so a reader that looks past the end of a short
    // event finds zeros.
    template <typename Event> explicit Wire(const Event& event)
    {
        static_assert(sizeof(Event) <= sizeof bytes);
        std::memcpy(bytes.data(), &event, sizeof event);
    }
    const xcb_generic_event_t& operator*() const
    {
        return *reinterpret_cast<const xcb_generic_event_t*>(bytes.data());
    }

    // Aligned because operator*() reads these chars as an xcb struct.
    alignas(8) std::array<char, 128> bytes{};
};

Wire motion(xcb_timestamp_t time)
{
    xcb_motion_notify_event_t event{};
    event.response_type = XCB_MOTION_NOTIFY;
    event.time = time;
    return Wire(event);
}

Wire selectionRequest(xcb_timestamp_t time)
{
    xcb_selection_request_event_t event{};
    event.response_type = XCB_SELECTION_REQUEST;
    event.time = time;
    return Wire(event);
}

} // namespace

class TestX11ServerTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPeersTimeAheadOfTheServerIsSetBack_data()
    {
        QTest::addColumn<quint32>("server");
        QTest::addColumn<quint32>("peer");
        QTest::addColumn<bool>("ahead");
        const quint32 day = 24 * 3600 * 1000;
        // pcmanfm's drop: its wall clock in seconds, in 2026, against a server up for 25 minutes.
        QTest::newRow("a wall clock in seconds, 20 days ahead") << 1'455'000u << 1'797'672'963u << true;
        // 24 days are 2'073'600'000 ms, just under 2^31, so the peer still counts as ahead
        // although its 32-bit value has wrapped to a smaller number than the server's.
        QTest::newRow("24 days ahead, past the wrap of the clock")
            << 0xfff00000u << 0xfff00000u + 24 * day << true;
        QTest::newRow("2 s ahead") << 5'000'000u << 5'002'000u << true;
        QTest::newRow("the peer's own time, a moment ago") << 5'000'000u << 4'999'000u << false;
        QTest::newRow("the time of the event it answers") << 5'000'000u << 5'000'000u << false;
        // The request comes 500 ms after the motion event, so the server's clock should stand near
        // 5'000'500. The peer is 300 ms past that, which has to fall within the tolerance.
        QTest::newRow("within the time gone by since the server's last event")
            << 5'000'000u << 5'000'800u << false;
        QTest::newRow("days behind: Qt keeps its clock") << 900'000'000u << 100'000'000u << false;
    }

    void aPeersTimeAheadOfTheServerIsSetBack()
    {
        QFETCH(quint32, server);
        QFETCH(quint32, peer);
        QFETCH(bool, ahead);
        X11ServerTime time(kXinput, kXfixes);
        QtClock qt;

        QVERIFY(!time.observe(*motion(server), 10'000));
        qt.take(server);
        // Half a second later a peer's request arrives with its own idea of the time.
        QCOMPARE(time.observe(*selectionRequest(peer), 10'500), ahead);
        qt.take(peer);
        if (!ahead) {
            QVERIFY(qint32(qt.time - (server + 500)) <= X11ServerTime::kToleranceMs);
            return;
        }
        // Going back means going forward round the rest of the 32-bit circle. From a clock ahead
        // by less than 2^31 that distance is more than 2^31, too far for one take(), so at least
        // one time in between is needed and the order matters.
        for (const xcb_timestamp_t reset : time.resetTimes())
            qt.take(reset);
        QCOMPARE(qt.time, server);
    }

    void settingBackLeavesAClockThatWasNotAheadAsItWas()
    {
        X11ServerTime time(kXinput, kXfixes);
        QVERIFY(!time.observe(*motion(1'000'000), 0));
        QtClock qt;
        qt.take(1'000'000);
        for (const xcb_timestamp_t reset : time.resetTimes())
            qt.take(reset);
        QCOMPARE(qt.time, 1'000'000u);
    }

    void onlyTheServersStampsMakeItsClock_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<bool>("ahead");
        QTest::newRow("an XInput 2 event") << QByteArray("xinput") << true << false;
        QTest::newRow("an XFixes selection notification") << QByteArray("xfixes") << true << false;
        QTest::newRow("a key press another client sent is a peer's time")
            << QByteArray("sent") << false << true;
        QTest::newRow("another extension's event") << QByteArray("other") << false << false;
    }

    void onlyTheServersStampsMakeItsClock()
    {
        QFETCH(QByteArray, kind);
        QFETCH(bool, counts);
        QFETCH(bool, ahead);
        X11ServerTime time(kXinput, kXfixes);
        QVERIFY(!time.observe(*motion(1'000'000), 0));
        const xcb_timestamp_t later = 9'000'000;
        std::optional<Wire> event;
        if (kind == "xinput" || kind == "other") {
            xcb_input_button_press_event_t press{};
            press.response_type = XCB_GE_GENERIC;
            press.extension = kind == "xinput" ? kXinput : quint8(140);
            press.time = later;
            event.emplace(press);
        } else if (kind == "xfixes") {
            xcb_xfixes_selection_notify_event_t notify{};
            notify.response_type = kXfixes + XCB_XFIXES_SELECTION_NOTIFY;
            notify.timestamp = later;
            event.emplace(notify);
        } else {
            // The 0x80 bit marks an event that came through SendEvent. Its time is the sender's
            // word, so it must not move the server's clock, and at 8'000'000 ms past it counts as
            // ahead.
            xcb_key_press_event_t press{};
            press.response_type = XCB_KEY_PRESS | 0x80;
            press.time = later;
            event.emplace(press);
        }
        QCOMPARE(time.observe(**event, 0), ahead);
        // The last reset time is the server's clock as X11ServerTime knows it, which shows whether
        // the event's stamp was adopted.
        QCOMPARE(time.resetTimes().back(), counts ? later : 1'000'000u);
    }
};

QTEST_GUILESS_MAIN(TestX11ServerTime)
#include "tst_x11servertime.moc"
