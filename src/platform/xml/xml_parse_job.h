#pragma once
// XmlParseJob: parses a text into an XmlDocument, on a thread of its own when
// the text is large, so that a routine can wait for it without the frame
// waiting too: `co_await AwaitJob(job)`. A small text is parsed at once (a
// thread costs more than the parse). Destroying the job waits for its thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/async_job.h"
#include "platform/xml/xml_document.h"

namespace td {

class XmlParseJob final : public AsyncJob {
  public:
    static std::shared_ptr<XmlParseJob> Start(std::string text, std::size_t onThreadAbove);

    XmlParseJob() = default;
    ~XmlParseJob() override;
    XmlParseJob(const XmlParseJob&) = delete;
    XmlParseJob& operator=(const XmlParseJob&) = delete;

    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    // Once done: whether the text parsed, and the document (its error when not).
    bool succeeded() const { return isDone() && parsed_; }
    const std::shared_ptr<XmlDocument>& document() const { return document_; }

  private:
    void Run();

    std::string text_;
    std::shared_ptr<XmlDocument> document_ = std::make_shared<XmlDocument>();
    bool parsed_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace td
