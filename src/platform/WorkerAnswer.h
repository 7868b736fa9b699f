// One party's wait for the answer of a question the platform asks on a worker thread (the
// scanners, the printers): the call it registered comes on the GUI thread once the answer is in,
// and never after the object is gone or Cancel was called.
#pragma once
#include <functional>
#include <memory>

namespace plat {

template <class T>
class WorkerAnswer {
public:
    WorkerAnswer() = default;
    ~WorkerAnswer() { Cancel(); }
    WorkerAnswer(const WorkerAnswer&) = delete;
    WorkerAnswer& operator=(const WorkerAnswer&) = delete;

    void Cancel()
    {
        if (pending_)
            *pending_ = nullptr;
        pending_.reset();
    }
    bool Waiting() const { return pending_ && *pending_; }

protected:
    // Replaces a call still waiting with `then`; what the question keeps to call it.
    std::shared_ptr<std::function<void(const T&)>> Hold(std::function<void(const T&)> then)
    {
        Cancel();
        pending_ = std::make_shared<std::function<void(const T&)>>(std::move(then));
        return pending_;
    }

private:
    std::shared_ptr<std::function<void(const T&)>> pending_;
};

}  // namespace plat
