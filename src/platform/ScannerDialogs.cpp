// The scanner windows: Select source's list of devices, and the scan window a scanner's own
// software would show (SANE has none of its own).
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "platform/Scanner.h"

namespace plat {
namespace {

// Shows the two modal scanner windows and hands their results back as plain structs. WindowService
// runs each window with exec and reads the result from it afterwards. The scan window creates a
// ScanJob, which works on its own thread, and a timer on the GUI thread polls it, so the worker
// touches no widget. While a job exists, closing is put off: reject only asks for a cancel, and
// Poll closes the window once the job has ended. Slot holds the service in use, made on first need
// or replaced through SetScannerDialogService.
QString Text(const std::string& s) { return QString::fromStdString(s); }

class SourceWindow : public QDialog {
public:
    SourceWindow(const std::vector<ScannerDevice>& devices, const std::string& current, QWidget* parent)
        : QDialog(parent), devices_(devices)
    {
        setWindowTitle(QStringLiteral("Select source"));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("&Scanners:"), this);
        list_ = new QListWidget(this);
        label->setBuddy(list_);
        list_->setAccessibleName(QStringLiteral("Scanners"));
        // Rows are added in the order of `devices`, so a row number is also an index into
        // devices_, which Chosen relies on.
        for (const ScannerDevice& d : devices) {
            list_->addItem(Text(DeviceLabel(d)));
            if (d.name == current)
                list_->setCurrentRow(list_->count() - 1);
        }
        // currentRow is -1 when `current` matched no device. The first row is then taken, so
        // Select has something to return.
        if (list_->currentRow() < 0 && list_->count() > 0)
            list_->setCurrentRow(0);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Select"));
        buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->count() > 0);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        layout->addWidget(label);
        layout->addWidget(list_);
        layout->addWidget(buttons);
    }

    std::string Chosen() const
    {
        // The row is -1 in an empty list; the result is then "", which ChooseSource treats as no
        // choice.
        const int row = list_->currentRow();
        return row >= 0 && size_t(row) < devices_.size() ? devices_[size_t(row)].name : std::string();
    }

private:
    std::vector<ScannerDevice> devices_;
    QListWidget* list_;
};

class ScanWindow : public QDialog {
public:
    ScanWindow(const ScannerSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup)
    {
        setWindowTitle(QStringLiteral("Scan"));
        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        auto* device = new QLabel(Text(DeviceLabel(setup.device)), this);
        form->addRow(QStringLiteral("Scanner:"), device);
        mode_ = new QComboBox(this);
        mode_->setAccessibleName(QStringLiteral("Mode"));
        for (ScanMode m : setup.modes) {
            // The mode is stored as the item's data, since its position does not tell it: on a
            // device with grey only, Grey is entry 0.
            mode_->addItem(m == ScanMode::Colour ? QStringLiteral("Colour") : QStringLiteral("Grey"), int(m));
            if (m == setup.mode)
                mode_->setCurrentIndex(mode_->count() - 1);
        }
        // With one mode or none there is nothing to choose, so the box only shows what applies.
        mode_->setEnabled(mode_->count() > 1);
        form->addRow(QStringLiteral("&Mode:"), mode_);
        resolution_ = new QComboBox(this);
        resolution_->setAccessibleName(QStringLiteral("Resolution"));
        for (int r : setup.resolutions) {
            resolution_->addItem(QStringLiteral("%1 dpi").arg(r), r);
            if (r == setup.resolution)
                resolution_->setCurrentIndex(resolution_->count() - 1);
        }
        resolution_->setEnabled(resolution_->count() > 1);
        form->addRow(QStringLiteral("&Resolution:"), resolution_);
        layout->addLayout(form);

        progress_ = new QProgressBar(this);
        progress_->setAccessibleName(QStringLiteral("Progress"));
        progress_->setRange(0, 100);
        progress_->setValue(0);
        layout->addWidget(progress_);
        // A setup that failed still opens the window. Its error is shown here from the start, and
        // Scan stays disabled below.
        status_ = new QLabel(Text(setup.error), this);
        status_->setWordWrap(true);
        status_->setAccessibleName(QStringLiteral("Status"));
        layout->addWidget(status_);

        auto* buttons = new QDialogButtonBox(this);
        scan_ = buttons->addButton(QStringLiteral("&Scan"), QDialogButtonBox::AcceptRole);
        cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
        scan_->setEnabled(setup.ok());
        scan_->setDefault(true);
        // The button box's accepted signal is not connected: Scan starts a job and leaves the
        // window open, and accept() is overridden to do nothing, so Enter cannot close it without
        // an image.
        connect(scan_, &QPushButton::clicked, this, [this] { StartScan(); });
        connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
        layout->addWidget(buttons);

        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    }

    ScanOutcome outcome;

    // Cancel, Escape and the close button: a scan that runs is stopped first, and the window
    // closes once it has.
    void reject() override
    {
        // job_ stays set until Poll has collected the result, so a scan that has just finished
        // also comes this way. If it ended well before the cancel took effect, Poll still accepts
        // its image.
        if (job_) {
            closing_ = true;
            job_->Cancel();
            cancel_->setEnabled(false);
            status_->setText(QStringLiteral("Stopping the scan..."));
            return;
        }
        QDialog::reject();
    }
    void accept() override {}   // only a finished scan closes it with an image

private:
    void StartScan()
    {
        // One job at a time: replacing job_ during a scan would destroy the running one, whose
        // destructor blocks until its thread ends.
        if (job_ || !setup_.ok())
            return;
        ScanRequest request;
        request.device = setup_.device.name;
        // An empty box leaves the request's default, no mode or resolution 0, which means the
        // device's own setting is kept.
        if (mode_->count() > 0)
            request.mode = static_cast<ScanMode>(mode_->currentData().toInt());
        if (resolution_->count() > 0)
            request.resolution = resolution_->currentData().toInt();
        mode_->setEnabled(false);
        resolution_->setEnabled(false);
        scan_->setEnabled(false);
        status_->setText(QStringLiteral("Scanning..."));
        progress_->setRange(0, 0);   // busy until the device says how much it sends
        // The constructor starts the worker at once, so the request has to be complete by now.
        job_ = std::make_unique<ScanJob>(std::move(request));
        timer_.start();
    }

    void Poll()
    {
        if (!job_)
            return;
        if (!job_->Finished()) {
            const double part = job_->Progress();
            // A negative part means the length is unknown, and the bar stays in its busy state.
            // Otherwise the fraction is cut to a whole percent: 0.257 shows as 25.
            if (part >= 0) {
                progress_->setRange(0, 100);
                progress_->setValue(int(part * 100));
            }
            return;
        }
        timer_.stop();
        // Finished was true, so this does not wait for the device. It joins the worker and takes
        // the result, and only then may the job be dropped.
        ScanJob::Result result = job_->Outcome();
        // Cleared before the outcomes below: with job_ gone, reject closes the window directly
        // again and StartScan accepts another try.
        job_.reset();
        if (result.ok()) {
            outcome = ScanOutcome{true, result.image};
            // Called with its class name because this class's own accept() does nothing.
            QDialog::accept();
            return;
        }
        if (closing_ || result.cancelled) {
            QDialog::reject();
            return;
        }
        // As a scanner's window shows it: the device's own words, and a second try allowed.
        status_->setText(Text(result.error));
        // Brings the bar back from the busy range 0 to 0, which it still has if the length never
        // became known.
        progress_->setRange(0, 100);
        progress_->setValue(0);
        mode_->setEnabled(mode_->count() > 1);
        resolution_->setEnabled(resolution_->count() > 1);
        scan_->setEnabled(true);
    }

    ScannerSetup setup_;
    QComboBox* mode_;
    QComboBox* resolution_;
    QProgressBar* progress_;
    QLabel* status_;
    QPushButton* scan_;
    QPushButton* cancel_;
    QTimer timer_;
    std::unique_ptr<ScanJob> job_;
    bool closing_ = false;
};

class WindowService final : public ScannerDialogService {
public:
    SourceChoice ChooseSource(const std::vector<ScannerDevice>& devices, const std::string& current) override
    {
        // With no active window the parent is null, and the dialog opens as a window of its own.
        SourceWindow window(devices, current, QApplication::activeWindow());
        SourceChoice choice;
        // A dismissed window, or one without a selected row, returns the default choice with
        // `accepted` false.
        if (window.exec() == QDialog::Accepted && !window.Chosen().empty())
            choice = SourceChoice{true, window.Chosen()};
        return choice;
    }

    ScanOutcome Scan(const ScannerSetup& setup) override
    {
        ScanWindow window(setup, QApplication::activeWindow());
        window.exec();
        // Only Poll fills `outcome`, on a finished scan; after a cancel or a plain close it is
        // still not accepted.
        return window.outcome;
    }
};

std::unique_ptr<ScannerDialogService>& Slot()
{
    static std::unique_ptr<ScannerDialogService> service;
    return service;
}

}  // namespace

ScannerDialogService& ScannerDialogs()
{
    // The default windows are made at first use, so a service installed earlier is kept.
    if (!Slot())
        Slot() = std::make_unique<WindowService>();
    return *Slot();
}

std::unique_ptr<ScannerDialogService> SetScannerDialogService(std::unique_ptr<ScannerDialogService> service)
{
    std::unique_ptr<ScannerDialogService> previous = std::move(Slot());
    // `previous` is null when no service was used or installed before. Passing that null back
    // later puts the windows in place, so a caller can restore whatever it received.
    Slot() = service ? std::move(service) : std::make_unique<WindowService>();
    return previous;
}

}  // namespace plat
