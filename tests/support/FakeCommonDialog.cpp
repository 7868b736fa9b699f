/*
 * Records each request, then turns scripted steps into paths until one passes the checks, a Cancel
 * comes up or the script runs out.
 */
#include "support/FakeCommonDialog.h"

#include <filesystem>

namespace fs = std::filesystem;

rt::FileDialogAnswer FakeCommonDialog::ShowFileDialog(const rt::FileDialogRequest& request)
{
    requests_.push_back(request);
    while (!script_.empty()) {
        std::optional<Step> step = script_.front();
        script_.pop_front();
        if (!step)
            return {};
        fs::path p(step->Path);
        if (p.is_relative() && !request.Folder.empty())
            p = fs::path(request.Folder) / p;
        // Done before the checks, so they and the answer see the final name; "report.v2" already
        // has an extension and stays as typed.
        if (request.Mode == rt::FileDialogMode::Save && !request.DefaultExt.empty() && !p.has_extension())
            p += "." + rt::SuffixFor(request, step->FilterIndex);
        std::error_code ec;
        // With `ec` a failed lookup counts as not found instead of throwing. Save looks only at
        // the parent, which is empty for a bare name without a request folder.
        const bool refused = request.Mode == rt::FileDialogMode::Open
                                 ? !fs::is_regular_file(p, ec)
                                 : request.PathMustExist && !fs::is_directory(p.parent_path(), ec);
        if (refused) {
            refused_.push_back(p.string());
            continue;
        }
        return rt::FileDialogAnswer{true, p.string(), step->FilterIndex};
    }
    return {};
}

FakeCommonDialogGuard::FakeCommonDialogGuard()
{
    auto fake = std::make_unique<FakeCommonDialog>();
    fake_ = fake.get();
    previous_ = rt::SetCommonDialogService(std::move(fake));
}

FakeCommonDialogGuard::~FakeCommonDialogGuard()
{
    rt::SetCommonDialogService(std::move(previous_));
}
