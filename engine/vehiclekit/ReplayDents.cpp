/*
 * Keeps a journal of single vertex moves and plays it forward or backward on the drawn meshes.
 * Record compares the damage module's copies with known_, the shape last seen, and pushes each
 * difference with its sample stamp. Begin starts from that latest shape with every kept change
 * applied, ShowAt walks the applied_ cursor to the wanted stamp, and End puts the saved buffers
 * back. Record does nothing while showing, so the ring can't shift under the cursor. One mesh
 * index runs through the module's lists, known_, revisions_ and successors_.
 */
#include "engine/vehiclekit/ReplayDents.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehiclekit/DamageModule.h"

namespace dw {

void ReplayDents::Bind(DamageModule* module, size_t capacity) {
    // End reaches the drawn meshes through module_, so it has to run before module_ is replaced.
    if (showing_)
        End();
    module_ = module;
    known_.clear();
    revisions_.clear();
    successors_.clear();
    if (module) {
        for (size_t m = 0; m < module->meshCount(); ++m) {
            known_.push_back(module->vertexCopies(m).damaged());
            revisions_.push_back(module->meshRevision(m));
        }
    }
    successors_.resize(known_.size());
    // The ring gets its full size here and Push only overwrites slots. With a capacity of 0 it
    // stays empty and Push drops every change.
    ring_.assign(module ? capacity : 0, Change{});
    head_ = count_ = 0;
}

void ReplayDents::Succeed(const MeshFilter& original, MeshFilter& successor) {
    DamageModule* module = module_.Get();
    if (!module)
        return;
    const std::vector<MeshFilter*> filters = module->deformableMeshes();
    for (size_t m = 0; m < filters.size() && m < successors_.size(); ++m) {
        if (filters[m] == &original)
            successors_[m] = &successor;
    }
}

Mesh* ReplayDents::SuccessorMesh(size_t m) const {
    MeshFilter* filter = m < successors_.size() ? successors_[m].Get() : nullptr;
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    // Recorded vertex indices are applied to this mesh unchanged, so a mesh with another vertex
    // count is left out.
    return mesh && static_cast<size_t>(mesh->vertexCount()) == known_[m].size() ? mesh : nullptr;
}

void ReplayDents::Push(const Change& change) {
    if (ring_.empty())
        return;
    // When full, the oldest change gives up its slot: with 4 slots and head_ 1, head_ becomes 2,
    // count_ 3, and the new change lands in slot (2 + 3) % 4 = 1.
    if (count_ == ring_.size()) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    ring_[(head_ + count_) % ring_.size()] = change;
    ++count_;
}

void ReplayDents::Record(uint64_t sample) {
    DamageModule* module = module_.Get();
    if (!module || showing_)
        return;
    for (size_t m = 0; m < known_.size() && m < module->meshCount(); ++m) {
        if (module->meshRevision(m) == revisions_[m])
            continue;
        revisions_[m] = module->meshRevision(m);
        const std::vector<glm::vec3>& now = module->vertexCopies(m).damaged();
        std::vector<glm::vec3>& was = known_[m];
        // Vertices of differently sized copies can't be paired, so the new shape becomes the
        // baseline without any change being recorded.
        if (was.size() != now.size()) {
            was = now;
            continue;
        }
        for (size_t v = 0; v < now.size(); ++v) {
            if (now[v] == was[v])
                continue;
            Push({sample, static_cast<uint32_t>(m), static_cast<uint32_t>(v), was[v], now[v]});
            was[v] = now[v];
        }
    }
}

void ReplayDents::Begin(uint64_t sample) {
    DamageModule* module = module_.Get();
    if (!module || showing_)
        return;
    showing_ = true;
    // known_ already includes every change in the ring, so the cursor starts at the newest end and
    // ShowAt rewinds from there.
    applied_ = count_;
    shown_ = known_;
    touched_.assign(known_.size(), {});
    drawn_.assign(known_.size(), Drawn{});
    successorsDrawn_.assign(known_.size(), Drawn{});
    const std::vector<MeshFilter*> filters = module->deformableMeshes();
    for (size_t m = 0; m < drawn_.size() && m < filters.size(); ++m) {
        if (Mesh* mesh = filters[m] ? filters[m]->sharedMesh() : nullptr)
            drawn_[m] = {mesh->vertices(), mesh->normals(), mesh->colors()};
        if (Mesh* mesh = SuccessorMesh(m))
            successorsDrawn_[m] = {mesh->vertices(), mesh->normals(), mesh->colors()};
    }
    ShowAt(sample);
}

void ReplayDents::ShowAt(uint64_t sample) {
    DamageModule* module = module_.Get();
    if (!module || !showing_)
        return;
    for (std::vector<uint32_t>& touched : touched_)
        touched.clear();
    // Undo newest first, so a vertex moved several times ends at its earliest undone place. With
    // stamps 5, 5, 8 all applied, sample 6 undoes only the 8 and leaves applied_ at 2; sample 8
    // applies it again below.
    while (applied_ > 0 && At(applied_ - 1).sample > sample) {
        const Change& c = At(--applied_);
        shown_[c.mesh][c.vertex] = c.before;
        touched_[c.mesh].push_back(c.vertex);
    }
    while (applied_ < count_ && At(applied_).sample <= sample) {
        const Change& c = At(applied_++);
        shown_[c.mesh][c.vertex] = c.after;
        touched_[c.mesh].push_back(c.vertex);
    }
    for (size_t m = 0; m < touched_.size(); ++m) {
        if (touched_[m].empty())
            continue;
        module->ShowVertices(m, shown_[m], touched_[m]);
        if (Mesh* successor = SuccessorMesh(m))
            module->ShowVertices(m, shown_[m], touched_[m], successor);
    }
}

void ReplayDents::End() {
    if (!showing_)
        return;
    showing_ = false;
    auto putBack = [](Mesh* mesh, const Drawn& drawn) {
        // A mesh that was absent at Begin, or has another vertex count by now, is not overwritten
        // with the saved buffers.
        if (!mesh || drawn.vertices.size() != static_cast<size_t>(mesh->vertexCount()))
            return;
        mesh->SetVertices(drawn.vertices);
        mesh->SetNormals(drawn.normals);
        mesh->SetColors(drawn.colors);
        mesh->RecalculateBounds();
    };
    if (DamageModule* module = module_.Get()) {
        const std::vector<MeshFilter*> filters = module->deformableMeshes();
        for (size_t m = 0; m < drawn_.size() && m < filters.size(); ++m) {
            putBack(filters[m] ? filters[m]->sharedMesh() : nullptr, drawn_[m]);
            putBack(SuccessorMesh(m), successorsDrawn_[m]);
        }
    }
    // Only the recording itself stays in memory between replays.
    std::vector<std::vector<glm::vec3>>().swap(shown_);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::vector<uint32_t>>().swap(touched_);
    std::vector<Drawn>().swap(drawn_);
    std::vector<Drawn>().swap(successorsDrawn_);
}

std::optional<uint64_t> ReplayDents::HardestSample(uint64_t first) const {
    std::optional<uint64_t> hardest;
    float most = 0.0f, sum = 0.0f;
    for (size_t i = 0; i < count_; ++i) {
        const Change& c = At(i);
        if (c.sample < first)
            continue;
        sum += glm::distance(c.before, c.after);
        // Changes of one sample lie next to each other, so the sum is complete when the next stamp
        // differs. Distances 0.1 and 0.2 in sample 4 beat 0.25 in sample 7; on a tie the earlier
        // sample stays, and a sum of zero never counts.
        if (i + 1 == count_ || At(i + 1).sample != c.sample) {
            if (sum > most) {
                most = sum;
                hardest = c.sample;
            }
            sum = 0.0f;
        }
    }
    return hardest;
}

size_t ReplayDents::memoryBytes() const {
    size_t bytes = ring_.capacity() * sizeof(Change) + revisions_.capacity() * sizeof(uint32_t) +
                   known_.capacity() * sizeof(std::vector<glm::vec3>) +
                   successors_.capacity() * sizeof(Ref<MeshFilter>);
    for (const std::vector<glm::vec3>& mesh : known_)
        bytes += mesh.capacity() * sizeof(glm::vec3);
    return bytes;
}

}  // namespace dw
