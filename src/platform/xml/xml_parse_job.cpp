#include "platform/xml/xml_parse_job.h"

namespace td {

std::shared_ptr<XmlParseJob> XmlParseJob::Start(std::string text, std::size_t onThreadAbove) {
    auto job = std::make_shared<XmlParseJob>();
    job->text_ = std::move(text);
    if (job->text_.size() <= onThreadAbove) {
        job->Run();
    } else {
        // The thread touches only the job's own members, and the job outlives it.
        job->thread_ = std::thread([raw = job.get()] { raw->Run(); });
    }
    return job;
}

XmlParseJob::~XmlParseJob() {
    if (thread_.joinable()) thread_.join();
}

void XmlParseJob::Run() {
    parsed_ = document_->Parse(text_);
    std::string().swap(text_);
    done_.store(true, std::memory_order_release);
}

}  // namespace td
