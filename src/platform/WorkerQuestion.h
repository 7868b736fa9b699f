// A question the platform asks on a worker thread, and its answer handed to whoever waits for it
// on the GUI thread. One question at a time; everything but the worker's own run happens on the
// GUI thread. Internal to the platform layer.
#pragma once
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace plat::detail {

// Waits until `ready` holds; on the GUI thread the windows stay painted meanwhile (user input
// waits).
void WaitPainted(const std::function<bool()>& ready);

// Calls `settle` when the application object goes away, before the process's exit handlers run:
// a worker still asking then is waited for, instead of running on while the libraries it is in
// (SANE's network drivers, OpenSSL under them) shut down beneath it.
void SettleWhenTheApplicationEnds(std::function<void()> settle);

template <class T>
class WorkerQuestion {
public:
    using Pending = std::shared_ptr<std::function<void(const T&)>>;

    WorkerQuestion() { SettleWhenTheApplicationEnds([this] { Settle(); }); }
    WorkerQuestion(const WorkerQuestion&) = delete;
    WorkerQuestion& operator=(const WorkerQuestion&) = delete;
    ~WorkerQuestion()
    {
        if (worker_.joinable())
            worker_.join();
    }

    bool Asked() const { return answer_.valid(); }
    bool Known() const { return answer_.valid() && answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    bool OnItsWay() const { return Asked() && !Known(); }

    // Asks `ask` on a worker thread, unless a question is on its way already.
    void Start(std::function<T()> ask)
    {
        if (OnItsWay())
            return;
        Settle();
        std::promise<T> promise;
        answer_ = promise.get_future().share();
        worker_ = std::thread([this, ask = std::move(ask), promise = std::move(promise)]() mutable {
            promise.set_value(ask());
            // The answer is in before the GUI thread is told, so it finds it there.
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [this] { Deliver(); }, Qt::QueuedConnection);
        });
    }

    // Takes an answer found on this thread, without a worker.
    void Answer(T value)
    {
        if (OnItsWay())
            return;
        Settle();
        std::promise<T> promise;
        promise.set_value(std::move(value));
        answer_ = promise.get_future().share();
    }

    // The answer of the question on its way or of the last one; Asked() must hold. Waits for it:
    // on the GUI thread the windows stay painted meanwhile (user input waits), and every waiting
    // party gets the answer before this returns.
    T Wait()
    {
        WaitPainted([this] { return Known(); });
        T answer = answer_.get();   // a party handed it may ask anew
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            Deliver();
        return answer;
    }

    // `pending` is called with the answer once it is in (at once when it is in already).
    void Await(const Pending& pending)
    {
        waiting_.push_back(pending);
        if (Known())
            Deliver();
    }

private:
    void Settle()
    {
        if (worker_.joinable())
            worker_.join();
    }

    // Hands the answer to everyone waiting for it.
    void Deliver()
    {
        if (!Known())
            return;
        const T answer = answer_.get();   // a party handed it may ask anew
        std::vector<std::weak_ptr<std::function<void(const T&)>>> waiting;
        waiting.swap(waiting_);
        for (auto& weak : waiting) {
            const Pending pending = weak.lock();
            if (!pending || !*pending)
                continue;
            auto call = std::move(*pending);
            *pending = nullptr;
            call(answer);
        }
    }

    std::shared_future<T> answer_;
    std::thread worker_;
    std::vector<std::weak_ptr<std::function<void(const T&)>>> waiting_;
};

}  // namespace plat::detail
