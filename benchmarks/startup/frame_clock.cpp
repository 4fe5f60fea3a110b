// Times a program's windows from outside its process, from the X server's events alone: the
// measured program logs nothing and runs no code of ours.
//
//   frame_clock start SETTLE_MS PROGRAM [ARGUMENT...]
//     Starts PROGRAM and prints, in milliseconds from just before the exec, when its first
//     top-level window was mapped, when it got its first Expose and when its first drawing
//     reached it (the first damage after that Expose), then its peak resident memory in KiB
//     once it has run SETTLE_MS more:
//       map 24.1 expose 24.2 frame 26.0 rss 28980
//
//   frame_clock switch SETTLE_MS PROGRAM X,Y [X,Y...]
//     Starts PROGRAM and, SETTLE_MS after each window's first frame, clicks (through XTest) the
//     given point of that window, in its own coordinates; for each click it prints the time
//     from the click to the new window's map, first Expose and first frame:
//       map 3.1 expose 3.2 frame 3.9
//
// The display must have no window manager: a top-level window is then a child of the root, and
// where the program puts it is where it is.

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

[[noreturn]] void Fail(const std::string &message)
{
    if (Child > 0)
        kill(Child, SIGKILL);
    std::fprintf(stderr, "frame_clock: %s\n", message.c_str());
    std::exit(2);
}

double NowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// When a window of the program was first seen mapped, exposed and drawn, in NowMs time.
struct Window
{
    std::optional<double> Mapped;
    std::optional<double> Exposed;
    std::optional<double> Drawn;
};

class Display
{
public:
    Display()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            Fail("cannot open the display");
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

    // The window first exposed after since, if one is.
    std::optional<xcb_window_t> ExposedSince(double since) const
    {
        for (const auto &[id, window] : m_windows) {
            if (window.Exposed && *window.Exposed >= since)
                return id;
        }
        return std::nullopt;
    }

    const Window &At(xcb_window_t id) const { return m_windows.at(id); }

    void Click(xcb_window_t window, int x, int y)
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
            Fail("the display went away");
        return xcb_poll_for_event(m_connection);
    }

    void Handle(xcb_generic_event_t *event)
    {
        if (!event)
            return;
        const double now = NowMs();
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            Watch(reinterpret_cast<xcb_create_notify_event_t *>(event));
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (auto found = m_windows.find(map->window);
                found != m_windows.end() && !found->second.Mapped)
                found->second.Mapped = now;
        } else if (type == XCB_EXPOSE) {
            const auto *expose = reinterpret_cast<xcb_expose_event_t *>(event);
            if (auto found = m_windows.find(expose->window);
                found != m_windows.end() && !found->second.Exposed)
                found->second.Exposed = now;
        } else if (type == m_damageEvent) {
            const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            // Drawing only counts once the window is exposed: mapping itself may clear it.
            if (auto found = m_windows.find(damage->drawable);
                found != m_windows.end() && found->second.Exposed && !found->second.Drawn)
                found->second.Drawn = now;
            xcb_damage_subtract(m_connection, damage->damage, XCB_NONE, XCB_NONE);
            xcb_flush(m_connection);
        }
        free(event);
    }

    // Follows a new top-level window. The program cannot have mapped it yet unless it was
    // quicker than these two requests, which is then caught rather than mistimed.
    void Watch(const xcb_create_notify_event_t *created)
    {
        if (created->override_redirect)
            return;
        const uint32_t events[] = {XCB_EVENT_MASK_EXPOSURE};
        xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK, events);
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        auto *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, created->window), nullptr);
        if (!attributes)
            return; // Destroyed at once.
        const bool unmapped = attributes->map_state == XCB_MAP_STATE_UNMAPPED;
        free(attributes);
        if (!unmapped)
            Fail("a window was mapped before it could be watched");
        m_windows.emplace(created->window, Window {});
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

// Waits for the first window exposed after since to be drawn, and returns it.
xcb_window_t WaitForFrame(Display &display, double since, const char *what)
{
    std::optional<xcb_window_t> window;
    display.WaitUntil([&] {
        window = display.ExposedSince(since);
        return window && display.At(*window).Drawn;
    });
    if (!window || !display.At(*window).Drawn)
        Fail(std::string("no frame of ") + what);
    return *window;
}

void PrintTimes(const Window &window, double since)
{
    std::printf("map %.2f expose %.2f frame %.2f", *window.Mapped - since, *window.Exposed - since,
                *window.Drawn - since);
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

int Switch(int settleMs, char **argv, const std::vector<std::pair<int, int>> &points)
{
    Display display;
    Program program(argv);
    xcb_window_t window = WaitForFrame(display, program.Started(), argv[0]);
    for (const auto &[x, y] : points) {
        display.WaitUntil([] { return false; }, settleMs);
        display.Click(window, x, y);
        window = WaitForFrame(display, display.Clicked(), "the window a click opened");
        // Mapped before the click means an old window shown again, not a new one.
        if (!display.At(window).Mapped || *display.At(window).Mapped < display.Clicked())
            Fail("the click opened no new window");
        PrintTimes(display.At(window), display.Clicked());
        std::printf("\n");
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
    std::vector<std::pair<int, int>> points;
    for (int index = 4; index < argc; ++index) {
        int x = 0;
        int y = 0;
        if (std::sscanf(argv[index], "%d,%d", &x, &y) != 2)
            return Usage();
        points.emplace_back(x, y);
    }
    char *program[] = {argv[3], nullptr};
    return Switch(settleMs, program, points);
}
