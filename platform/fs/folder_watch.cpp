#include "platform/fs/folder_watch.h"

#include "platform/fs/native_path.h"
#include "platform/fs/temp_files.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <atomic>
#include <future>
#include <thread>

namespace platform::fs {

using namespace detail;

struct FolderWatch::State {
    // A change while disarmed is remembered and reported as the watch is
    // armed again: one that came while the last report was being handled
    // must not wait for another change.
    enum Arming : int { armed, disarmed, disarmed_missed };
    std::atomic<int> arming{armed};
    std::atomic<int> reports{0};
    Report report;

    // Told first, counted after: whoever sees the count rise finds the
    // report delivered (a posted message in the queue already).
    void tell() {
        if (report) report();
        ++reports;
    }
    void changed() {
        int now = arming.load();
        for (;;) {
            const int next = now == armed ? disarmed : disarmed_missed;
            if (now == disarmed_missed || arming.compare_exchange_weak(now, next)) break;
        }
        if (now == armed) tell();
    }
    void rearm() {
        if (arming.exchange(armed) != disarmed_missed) return;
        int expected = armed;
        if (arming.compare_exchange_strong(expected, disarmed)) tell();
    }
};

// The monitors of one watch() call: a main context of their own, looped on
// a thread of their own until quit.
struct FolderWatch::Run {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    std::thread thread;
};

namespace {

bool is_news(GFile* file) {
    if (!file) return false;
    char* base = g_file_get_basename(file);
    const bool ours = base && (is_temp_name(base) || std::string_view(base) == kLockFileName);
    g_free(base);
    return !ours;
}

void on_change(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent event, gpointer data) {
    if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED || event == G_FILE_MONITOR_EVENT_PRE_UNMOUNT ||
        event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT)
        return;
    // A rename of the program's temporary file onto a real name is news.
    if (!is_news(file) && !is_news(other)) return;
    static_cast<FolderWatch::State*>(data)->changed();
}

gboolean quit_loop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

FolderWatch::FolderWatch() : m_state(std::make_shared<State>()) {}

FolderWatch::~FolderWatch() { stop(); }

void FolderWatch::watch(const std::vector<std::string>& folders, Report report) {
    stop();
    m_state = std::make_shared<State>();
    m_state->report = std::move(report);
    std::vector<std::string> natives;
    for (const std::string& folder : folders) {
        struct stat st;
        const std::string native = native_path(folder);
        if (!native.empty() && stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) natives.push_back(native);
    }
    m_run = std::make_unique<Run>();
    Run* run = m_run.get();
    run->context = g_main_context_new();
    run->loop = g_main_loop_new(run->context, FALSE);
    std::shared_ptr<State> state = m_state;
    // The caller reads the folder's state right after: a change from then
    // on must be told of, so the monitors are in place before watch returns.
    std::promise<void> started;
    std::future<void> monitoring = started.get_future();
    // The thread owns the promise: the caller may return (and end its
    // frame) while set_value is still finishing.
    run->thread = std::thread([run, natives, state, started = std::move(started)]() mutable {
        g_main_context_push_thread_default(run->context);
        std::vector<GFileMonitor*> monitors;
        for (const std::string& native : natives) {
            GFile* file = g_file_new_for_path(native.c_str());
            GFileMonitor* monitor = g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
            g_object_unref(file);
            if (!monitor) continue;
            g_signal_connect(monitor, "changed", G_CALLBACK(on_change), state.get());
            monitors.push_back(monitor);
        }
        started.set_value();
        g_main_loop_run(run->loop);
        for (GFileMonitor* monitor : monitors) {
            g_file_monitor_cancel(monitor);
            g_object_unref(monitor);
        }
        // What the cancelled monitors still had queued goes with them.
        while (g_main_context_iteration(run->context, FALSE)) {}
        g_main_context_pop_thread_default(run->context);
    });
    monitoring.wait();
}

void FolderWatch::stop() {
    if (!m_run) return;
    // Queued, never run at once: the loop may not have begun yet.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(quit, quit_loop, m_run->loop, nullptr);
    g_source_attach(quit, m_run->context);
    g_source_unref(quit);
    m_run->thread.join();
    g_main_loop_unref(m_run->loop);
    g_main_context_unref(m_run->context);
    m_run.reset();
}

void FolderWatch::rearm() { m_state->rearm(); }

int FolderWatch::reports() const { return m_state->reports.load(); }

}  // namespace platform::fs
