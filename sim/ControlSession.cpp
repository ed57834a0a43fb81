/*
 * Serves one control-protocol connection of a simulated camera, with all of its work on the
 * socket's executor. Run attaches the session and passes the sniffer's bytes, then each read, to
 * TakeFrames, which decodes frames into OnRequest. OnRequest logs the call and takes any planned
 * fault, then either holds the request at the fault's gate or goes on through Proceed to Execute,
 * which asks the camera to Handle the request and queues the reply. Queue, Write and OnWrite keep
 * one write in flight, capped by queued bytes and by queued video frames. Shutdown marks the
 * session closed, and each later handler checks that flag first.
 */
#include "sim/ControlSession.h"

#include <chrono>
#include <cstdio>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "sim/HandlerSupport.h"
#include "sim/SimCamera.h"

namespace camsim {

namespace asio = boost::asio;
using camera::protocol::Status;

namespace {

// A connection that has not logged in by then is closed.
constexpr auto kLoginTimeout = std::chrono::seconds(30);
// A client that does not take one frame in this time is gone.
constexpr auto kWriteTimeout = std::chrono::seconds(10);
// A client that lets this much pile up is not reading: the camera drops it.
constexpr std::size_t kMaxQueuedBytes = 64u * 1024u * 1024u;
// Video frames beyond this count are dropped quietly, whereas going over the byte cap ends the
// connection.
constexpr int kMaxQueuedVideoFrames = 2;

// Errors that come from the peer closing or from the session cancelling its own work; Fail prints
// nothing for these.
bool IsOrdinaryEnd(const boost::system::error_code& ec) {
  return ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::operation_aborted ||
         ec == asio::error::bad_descriptor || ec == asio::error::broken_pipe || ec == asio::error::not_connected;
}

}  // namespace

ControlSession::ControlSession(asio::ip::tcp::socket socket, std::shared_ptr<SimCamera> camera,
                               std::vector<std::uint8_t> received)
    : m_socket(std::move(socket)),
      m_loginDeadline(m_socket.get_executor()),
      m_writeDeadline(m_socket.get_executor()),
      m_camera(std::move(camera)),
      m_received(std::move(received)) {
  m_state.connection = m_camera->NewConnectionNumber();
}

void ControlSession::Run() {
  asio::post(m_socket.get_executor(), [self = shared_from_this()] {
    // A camera that refuses the attach ends the session before any byte is decoded.
    if (!self->m_camera->Attach(self)) return self->Shutdown();
    self->m_loginDeadline.expires_after(kLoginTimeout);
    // The weak pointer keeps the timer from holding the session alive; the timer shuts it down
    // only when it fired rather than being cancelled and no login has happened.
    self->m_loginDeadline.async_wait([weak = std::weak_ptr<ControlSession>(self)](const boost::system::error_code& ec) {
      if (auto session = weak.lock(); session && !ec && !session->m_state.loggedIn) session->Shutdown();
    });
    // Moved out so the member is emptied, and bytes read before the session existed are decoded
    // ahead of the first read.
    const std::vector<std::uint8_t> received = std::move(self->m_received);
    if (self->TakeFrames(received)) self->Read();
  });
}

void ControlSession::SendEvent(Bytes frame, bool isVideo) {
  asio::post(m_socket.get_executor(),
             [self = shared_from_this(), frame = std::move(frame), isVideo] { self->Queue(frame, isVideo); });
}

void ControlSession::CloseAfterFlush() {
  asio::post(m_socket.get_executor(), [self = shared_from_this()] {
    self->m_closeAfterFlush = true;
    self->Write();
  });
}

void ControlSession::Close() {
  asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->Shutdown(); });
}

void ControlSession::Read() {
  if (m_closed) return;
  m_socket.async_read_some(asio::buffer(m_readBuffer),
                           [self = shared_from_this()](const boost::system::error_code& ec, std::size_t bytes) {
                             self->OnRead(ec, bytes);
                           });
}

void ControlSession::OnRead(const boost::system::error_code& ec, std::size_t bytes) {
  if (ec) {
    Fail(ec, "read");
    return Shutdown();
  }
  // A new read starts only while the connection lives, so at most one read is ever pending.
  if (TakeFrames(std::span<const std::uint8_t>(m_readBuffer.data(), bytes))) Read();
}

// False when the connection is over: a broken stream is closed at once.
bool ControlSession::TakeFrames(std::span<const std::uint8_t> bytes) {
  if (m_closed) return false;
  if (!m_decoder.Feed(bytes)) {
    Shutdown();
    return false;
  }
  while (auto frame = m_decoder.Next()) {
    OnRequest(std::move(*frame));
    // A request can close the session, for example through a disconnect fault, and then the frames
    // still decoded are not handled.
    if (m_closed) return false;
  }
  return true;
}

void ControlSession::OnRequest(camera::protocol::Frame frame) {
  // After CloseAfterFlush, further requests are neither logged nor answered.
  if (m_closeAfterFlush) return;
  const auto operation = frame.header.operation;
  const std::uint64_t callNumber =
      m_camera->Calls().Add(CallRecord{operation, frame.header.sequence, m_state.connection, frame.payload, {}});
  const std::optional<Fault> fault = m_camera->Faults().Take(operation);
  if (fault && fault->gate) {
    // The gate opens on the test's thread: the request goes on on the connection's own. The held
    // request carries its fault without the gate, so that the two do not keep each other alive.
    Fault passed = *fault;
    passed.gate.reset();
    // Holding only a weak pointer means a request whose session is gone when the gate opens is
    // dropped.
    fault->gate->Hold([weak = weak_from_this(), frame, fault = std::optional<Fault>(std::move(passed)), callNumber] {
      if (const auto self = weak.lock()) {
        asio::post(self->m_socket.get_executor(), [self, frame, fault, callNumber] { self->Proceed(frame, fault, callNumber); });
      }
    });
    return;
  }
  Proceed(std::move(frame), fault, callNumber);
}

void ControlSession::Proceed(camera::protocol::Frame frame, const std::optional<Fault>& fault, std::uint64_t callNumber) {
  if (m_closed) return;
  // Reboot and disconnect are checked before the delay, so either of them takes effect at once
  // even when a delay is also set.
  if (fault && fault->reboot) return m_camera->Reboot();
  if (fault && fault->disconnect) return Shutdown();
  if (fault && fault->delay.count() > 0) {
    // The timer captures its own shared pointer, which keeps it alive until its handler runs; on
    // an error the request is dropped unanswered.
    auto timer = std::make_shared<asio::steady_timer>(m_socket.get_executor(), fault->delay);
    timer->async_wait([self = shared_from_this(), timer, frame = std::move(frame), fault,
                       callNumber](const boost::system::error_code& ec) {
      if (!ec) self->Execute(frame, fault, callNumber);
    });
    return;
  }
  Execute(frame, fault, callNumber);
}

void ControlSession::Execute(const camera::protocol::Frame& frame, const std::optional<Fault>& fault,
                             std::uint64_t callNumber) {
  if (m_closed) return;
  // A planned status replaces the handler, so the operation is never carried out.
  const Reply reply = fault && fault->status ? Refuse(*fault->status)
                                             : m_camera->Handle(m_state, frame.header.operation, frame.payload);
  if (m_state.loggedIn) m_loginDeadline.cancel();
  if (!(fault && fault->dropReply)) {
    // Logged first, so that a client holding the reply finds its status in the log.
    m_camera->Calls().Answered(callNumber, reply.status);
    SendReply(frame, reply);
  }
}

void ControlSession::SendReply(const camera::protocol::Frame& request, const Reply& reply) {
  using camera::protocol::EncodeFrame;
  using camera::protocol::FrameKind;
  const auto& header = request.header;
  std::span<const std::uint8_t> payload;
  // Only an Ok reply carries its payload; every other status goes out with an empty payload.
  if (reply.status == Status::Ok) payload = reply.payload;
  auto bytes = EncodeFrame(FrameKind::Reply, header.operation, header.sequence, reply.status, payload);
  // When the reply cannot be encoded, a bare Failed reply is tried; if that fails as well, nothing
  // is sent.
  if (!bytes) bytes = EncodeFrame(FrameKind::Reply, header.operation, header.sequence, Status::Failed, {});
  if (bytes) Queue(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)), false);
}

void ControlSession::Queue(Bytes bytes, bool isVideo) {
  if (m_closed || m_closeAfterFlush || !bytes) return;
  if (isVideo && m_queuedVideo >= kMaxQueuedVideoFrames) return;
  // Going over the cap closes the connection: with 63 MiB queued, a 2 MiB frame makes 65 MiB,
  // which is more than 64 MiB, so Shutdown runs.
  if (m_queuedBytes + bytes->size() > kMaxQueuedBytes) return Shutdown();
  m_queuedBytes += bytes->size();
  if (isVideo) ++m_queuedVideo;
  m_queue.push_back(Outgoing{std::move(bytes), isVideo});
  Write();
}

void ControlSession::Write() {
  if (m_closed || m_writing) return;
  if (m_queue.empty()) {
    // An empty queue with a close requested completes CloseAfterFlush.
    if (m_closeAfterFlush) Shutdown();
    return;
  }
  m_writing = true;
  m_writeDeadline.expires_after(kWriteTimeout);
  // If the write takes longer than the deadline, the session is shut down, and that aborts the
  // write.
  m_writeDeadline.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
    if (auto session = weak.lock(); session && !ec) session->Shutdown();
  });
  asio::async_write(m_socket, asio::buffer(*m_queue.front().bytes),
                    [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) { self->OnWrite(ec); });
}

void ControlSession::OnWrite(const boost::system::error_code& ec) {
  // Cleared before the closed check, so the flag never stays set after a shutdown.
  m_writing = false;
  m_writeDeadline.cancel();
  if (m_closed) return;
  if (ec) {
    Fail(ec, "write");
    return Shutdown();
  }
  // The front entry is the one just written, because Write only ever sends the front and only one
  // write is in flight.
  const Outgoing& sent = m_queue.front();
  m_queuedBytes -= sent.bytes->size();
  if (sent.isVideo) --m_queuedVideo;
  m_queue.pop_front();
  Write();
}

void ControlSession::Shutdown() {
  if (m_closed) return;
  m_closed = true;
  m_loginDeadline.cancel();
  m_writeDeadline.cancel();
  boost::system::error_code ignored;
  m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  m_socket.close(ignored);
  m_queue.clear();
  m_queuedBytes = 0;
  m_queuedVideo = 0;
  // Detach comes last, once the socket is closed and the queue is emptied.
  m_camera->Detach(m_state.connection);
}

void ControlSession::Fail(const boost::system::error_code& ec, const char* what) {
  if (IsOrdinaryEnd(ec)) return;
  std::fprintf(stderr, "camsim session %s: %s\n", what, ec.message().c_str());
}

}  // namespace camsim
