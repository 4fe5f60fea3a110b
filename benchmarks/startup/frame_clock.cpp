// SPDX-FileCopyrightText: 2026 The Nomerograf developers
// SPDX-License-Identifier: MIT

// Times a program's windows from outside its process, from the X server's events alone: the
// measured program logs nothing and runs no code of ours.
//
//   frame_clock start SETTLE_MS PROGRAM [ARGUMENT...]
//     Starts PROGRAM and prints, in milliseconds from just before the exec, when its first
//     top-level window was mapped and when its first drawing reached the screen inside that
//     window, then its peak resident memory in KiB once it has run SETTLE_MS more:
//       map 24.10 frame 26.02 rss 28980
//
//   frame_clock switch SETTLE_MS PROGRAM X,Y [X,Y...]
//     Starts PROGRAM and, SETTLE_MS after each window's first frame, clicks (through XTest) the
//     given point of that window, in its own coordinates; for each click it prints the time
//     from the click to the new window's map and first frame, and the program's resident
//     memory in KiB SETTLE_MS after that frame, as the next click finds it:
//       map 3.10 frame 3.91 rss 31208
//
// The display must have no window manager: a top-level window is then a child of the root, and
// where the program puts it is where it is. Mapping is seen on the root, so no window can be
// missed; drawing is seen as damage to the root, which takes in its children's, since a window
// created by another client cannot be watched before that client may have mapped it. With no
// window manager the server sends a window its Expose as it maps it, so the map is the Expose.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int TimeoutMs = 20000;

// The program being timed, ended with the clock so that it outlives no failure.
pid_t Child = 0;

// Exit statuses: the program showed no frame, or the clock could not reach the display (a
// server too busy to take one more client, say), which is worth another try.
constexpr int ProgramFailed = 2;
constexpr int DisplayFailed = 3;

[[noreturn]] void Fail(const std::string &message, int status = ProgramFailed)
{
    if (Child > 0)
        kill(Child, SIGKILL);
    std::fprintf(stderr, "frame_clock: %s\n", message.c_str());
    std::exit(status);
}

double NowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// When a window of the program was first seen mapped and drawn, in NowMs time, and where it is.
struct Window
{
    double Mapped = 0;
    std::optional<double> Drawn;
    xcb_rectangle_t Place {};
};

class Display
{
public:
    Display()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            Fail("cannot open the display", DisplayFailed);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const xcb_query_extension_reply_t *xtest =
            xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!xtest || !xtest->present)
            Fail("the X server has no XTEST extension");

        // A window manager would reparent the windows and place them itself.
        const uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        if (auto *error = xcb_request_check(m_connection,
                                            xcb_change_window_attributes_checked(
                                                m_connection, m_root, XCB_CW_EVENT_MASK, events))) {
            free(error);
            Fail("the root window's structure is already watched");
        }
        // Every rectangle drawn anywhere on the screen, each as it is drawn.
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), m_root,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
    }

    ~Display() { xcb_disconnect(m_connection); }

    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    // Handles the events until done() holds or the time runs out.
    template<typename Done> void WaitUntil(Done done, int timeoutMs = TimeoutMs)
    {
        const double deadline = NowMs() + timeoutMs;
        while (!done()) {
            const double left = deadline - NowMs();
            if (left <= 0)
                return;
            Handle(NextEvent(left));
        }
    }

    // The window first mapped after since, if one is.
    std::optional<xcb_window_t> MappedSince(double since) const
    {
        std::optional<xcb_window_t> first;
        for (const auto &[id, window] : m_windows) {
            if (window.Mapped >= since && (!first || window.Mapped < m_windows.at(*first).Mapped))
                first = id;
        }
        return first;
    }

    const Window &At(xcb_window_t id) const { return m_windows.at(id); }

    void Click(xcb_window_t window, std::int16_t x, std::int16_t y)
    {
        auto *place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, x, y), nullptr);
        if (!place)
            Fail("the window to click is gone");
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            place->dst_x, place->dst_y, 0);
        free(place);
        // The pointer is there before the time starts: only the press and release are timed.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        m_clicked = NowMs();
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(m_connection);
    }

    double Clicked() const { return m_clicked; }

private:
    xcb_generic_event_t *NextEvent(double leftMs)
    {
        if (auto *event = xcb_poll_for_event(m_connection))
            return event;
        pollfd descriptor {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(leftMs) + 1);
        if (xcb_connection_has_error(m_connection))
            Fail("the display went away", DisplayFailed);
        return xcb_poll_for_event(m_connection);
    }

    void Handle(xcb_generic_event_t *event)
    {
        if (!event)
            return;
        const double now = NowMs();
        const int type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (!map->override_redirect)
                Mapped(map->window, now);
        } else if (type == m_damageEvent) {
            const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            for (auto &[id, window] : m_windows) {
                if (!window.Drawn && Overlap(damage->area, window.Place))
                    window.Drawn = now;
            }
        }
        free(event);
    }

    // A window mapped again, as a hidden one shown, is not new: its first map is kept.
    void Mapped(xcb_window_t id, double now)
    {
        auto *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr);
        if (!geometry)
            return; // Gone at once.
        const xcb_rectangle_t place {geometry->x, geometry->y, geometry->width, geometry->height};
        free(geometry);
        m_windows.try_emplace(id, Window {now, std::nullopt, place});
    }

    static bool Overlap(const xcb_rectangle_t &a, const xcb_rectangle_t &b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
            b.y < a.y + a.height;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    int m_damageEvent;
    std::map<xcb_window_t, Window> m_windows;
    double m_clicked = 0;
};

class Program
{
public:
    explicit Program(char **argv)
    {
        m_started = NowMs();
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv, environ) != 0)
            Fail(std::string("cannot start ") + argv[0]);
        Child = m_pid;
    }

    ~Program()
    {
        if (m_pid > 0)
            Stop();
    }

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    double Started() const { return m_started; }

    // The program's resident memory now, in KiB.
    long Resident() const
    {
        const std::string path = "/proc/" + std::to_string(m_pid) + "/statm";
        FILE *statm = std::fopen(path.c_str(), "r");
        if (!statm)
            Fail("cannot read " + path);
        long pages = 0;
        long resident = 0;
        const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
        std::fclose(statm);
        if (read != 2)
            Fail("cannot read " + path);
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    }

    // Ends the program and returns its peak resident memory in KiB.
    long Stop()
    {
        kill(m_pid, SIGKILL);
        int status = 0;
        rusage usage {};
        wait4(m_pid, &status, 0, &usage);
        m_pid = 0;
        Child = 0;
        return usage.ru_maxrss;
    }

private:
    pid_t m_pid = 0;
    double m_started = 0;
};

// Waits for the first window mapped after since to be drawn, and returns it.
xcb_window_t WaitForFrame(Display &display, double since, const char *what)
{
    std::optional<xcb_window_t> window;
    display.WaitUntil([&] {
        window = display.MappedSince(since);
        return window && display.At(*window).Drawn;
    });
    if (!window || !display.At(*window).Drawn)
        Fail(std::string("no frame of ") + what);
    return *window;
}

void PrintTimes(const Window &window, double since)
{
    std::printf("map %.2f frame %.2f", window.Mapped - since, *window.Drawn - since);
}

int Start(int settleMs, char **argv)
{
    Display display;
    Program program(argv);
    const xcb_window_t window = WaitForFrame(display, program.Started(), argv[0]);
    const Window times = display.At(window);
    display.WaitUntil([] { return false; }, settleMs);
    const long rss = program.Stop();
    PrintTimes(times, program.Started());
    std::printf(" rss %ld\n", rss);
    return 0;
}

int Switch(int settleMs, char **argv,
           const std::vector<std::pair<std::int16_t, std::int16_t>> &points)
{
    Display display;
    Program program(argv);
    xcb_window_t window = WaitForFrame(display, program.Started(), argv[0]);
    display.WaitUntil([] { return false; }, settleMs);
    for (const auto &[x, y] : points) {
        display.Click(window, x, y);
        window = WaitForFrame(display, display.Clicked(), "the window a click opened");
        const Window times = display.At(window);
        display.WaitUntil([] { return false; }, settleMs);
        PrintTimes(times, display.Clicked());
        std::printf(" rss %ld\n", program.Resident());
        std::fflush(stdout);
    }
    program.Stop();
    return 0;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: frame_clock start SETTLE_MS PROGRAM [ARGUMENT...]\n"
                 "       frame_clock switch SETTLE_MS PROGRAM X,Y [X,Y...]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return Usage();
    const std::string mode = argv[1];
    const int settleMs = std::atoi(argv[2]);
    if (mode == "start")
        return Start(settleMs, argv + 3);
    if (mode != "switch")
        return Usage();
    std::vector<std::pair<std::int16_t, std::int16_t>> points;
    for (int index = 4; index < argc; ++index) {
        int x = 0;
        int y = 0;
        // A window's coordinates are 16-bit in X.
        if (std::sscanf(argv[index], "%d,%d", &x, &y) != 2 || x < INT16_MIN || x > INT16_MAX ||
            y < INT16_MIN || y > INT16_MAX)
            return Usage();
        points.emplace_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    char *program[] = {argv[3], nullptr};
    return Switch(settleMs, program, points);
}
