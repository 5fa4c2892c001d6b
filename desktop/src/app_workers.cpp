// Worker threads: one per computation, one per figure redraw after a theme switch, one warm-up.
// Each owns copies of what it reads, sends exactly one message (the warm-up none) and asks for a
// new frame; the frame update decides by the job generation whether the message still counts.
#include "app.h"
#include "astronomy/model.h"
#include "zu/engine.h"

namespace vorlan {

namespace {

void* run_body(void* arg) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
  (*body)();
  return nullptr;
}

// Creates a thread with the workers' stack; the body is freed by the thread, or here when the
// thread does not start.
bool create_thread(pthread_t& thread, std::function<void()>* body, bool detached) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    delete body;
    return false;
  }
  // The stack is reserved address space; pages are committed only where the thread uses them.
  pthread_attr_setstacksize(&attr, kWorkerStackBytes);
  if (detached) pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  int rc = pthread_create(&thread, &attr, run_body, body);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete body;
    return false;
  }
  return true;
}

void request_repaint(const RepaintRequest& repaint) {
  if (repaint && *repaint) (*repaint)();
}

}  // namespace

bool spawn_detached(std::function<void()> body) {
  pthread_t thread;
  return create_thread(thread, new std::function<void()>(std::move(body)), true);
}

ScopedWorker::ScopedWorker(std::function<void()> body) {
  started_ = create_thread(thread_, new std::function<void()>(std::move(body)), false);
}

ScopedWorker::ScopedWorker(ScopedWorker&& other) noexcept : thread_(other.thread_), started_(other.started_) {
  other.started_ = false;
}

ScopedWorker::~ScopedWorker() { join(); }

void ScopedWorker::join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  started_ = false;
}

// ---------------------------------------------------------------------------------------------
// Jobs

void start_compute(AppState& state, const UiContext& ui) {
  CapPage* page = open_cap_page(state);
  if (page == nullptr) return;
  state.job_generation += 1;
  page->running = true;
  ComputeTask task{state.results_tx, page->request, page->model, ui.request_repaint, state.job_generation, state.dark};
  // A thread that does not start leaves the page running until a later Compute succeeds.
  ui.spawn_worker([task = std::move(task)]() mutable { compute_thread(std::move(task)); });
}

void start_compute_shown(AppState& state, const UiContext& ui) {
  start_compute(state, ui);
  if (open_cap_page(state) != nullptr) state.card_to_show = AskedCard::Result;
}

void compute_thread(ComputeTask task) {
  // run_compute and draw_figures on this one fresh thread: the figures find the answer that the
  // computation left in this thread's cache, and a failure in either becomes INTERNAL_ERROR.
  ComputeJob job = run_compute_job(*task.model, task.request, task.dark, kFigureRasterScale);
  Computed message;
  message.figure_request = job.outcome.solved ? job.outcome.request_text : std::string();
  message.outcome = std::move(job.outcome);
  message.figures = std::move(job.figures);
  message.generation = task.generation;
  message.dark = task.dark;
  task.sender.send(std::move(message));
  request_repaint(task.repaint);
}

void redraw_figures_thread(RedrawJob job) {
  try {
    FiguresRedrawn message{redraw_figure_views(job.figures, job.dark, kFigureRasterScale), job.generation, job.dark};
    job.figures.clear();  // the old images go as soon as the new ones exist
    job.sender.send(std::move(message));
  } catch (...) {
    // The page keeps its figures in the old theme.
    return;
  }
  request_repaint(job.repaint);
}

void warm_up_thread() {
  astronomy::force_astronomy_model();
  (void)zu::ranked_search(astronomy::astronomy_model(), "energy", 1);
}

// ---------------------------------------------------------------------------------------------
// Textures

std::vector<uint8_t> premultiply(const std::vector<uint8_t>& rgba) {
  // The window blends the encoded sRGB values as they are (its framebuffer is not sRGB), so the
  // figure shows as its SVG composited on the card when each channel is premultiplied as stored.
  std::vector<uint8_t> out(rgba.size());
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (size_t k = 0; k < 3; ++k) out[i + k] = static_cast<uint8_t>((rgba[i + k] * a + 127u) / 255u);
    out[i + 3] = static_cast<uint8_t>(a);
  }
  return out;
}

std::vector<ShownFigure> load_figure_textures(std::vector<FigureView> figures, const UiContext& ui) {
  std::vector<ShownFigure> shown;
  shown.reserve(figures.size());
  for (FigureView& view : figures) {
    ShownFigure s;
    if (view.image && ui.make_texture) {
      FigureImage pixels{premultiply(view.image->pixels), view.image->width, view.image->height};
      s.texture = ui.make_texture("fig-" + view.slug, pixels);
    }
    s.view = std::move(view);
    shown.push_back(std::move(s));
  }
  return shown;
}

}  // namespace vorlan
