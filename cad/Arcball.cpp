/*
 * Turns mouse positions in a viewer into a rotation by the arcball method. MouseMove maps pixels
 * into ball coordinates, and between BeginDrag and EndDrag each move runs Update. Update lifts the
 * anchor vDown and the current point vNow onto the unit sphere, turns the pair into qDrag and
 * composes it with qDown. It then multiplies mDown by the conjugate's matrix to get mNow. EndDrag
 * keeps mNow as the new mDown, and the state can be stored in a node and read back.
 */
#include "cad/Arcball.h"

#include <cmath>

#include "cad/Matrices.h"
#include "cad/RenderContext.h"
#include "objectstore/UniversalObject.h"

namespace zeth::cad {

namespace {

constexpr int32_t kFirstStateId = 1000;

}  // namespace

void TArcball::Reset() {
    // Identity quaternions (w = 1); the ball points get w = 1 too, which MouseMove carries along
    // in vNow[3].
    qNow = {0, 0, 0, 1};
    qDown = {0, 0, 0, 1};
    vNow = {0, 0, 0, 1};
    vDown = {0, 0, 0, 1};
    mNow = TMatrix4F{};
    mDown = TMatrix4F{};
}

void TArcball::SetHalfWidth(float Value) {
    // Setting the same size again keeps the rotation; only a real change resets it.
    if (Value == HalfWidth) return;
    HalfWidth = Value;
    Reset();
}

void TArcball::SetHalfHeight(float Value) {
    if (Value == HalfHeight) return;
    HalfHeight = Value;
    Reset();
}

void TArcball::MouseMove(int32_t X, int32_t Y) {
    if (HalfWidth == 0.0f || HalfHeight == 0.0f) return;
    // Pixels to [-1, 1] about the viewer's centre with y flipped to point up: with HalfWidth 400
    // and HalfHeight 300, pixel (600, 150) gives (0.5, 0.5).
    vNow = {(static_cast<float>(X) - HalfWidth) / HalfWidth, -(static_cast<float>(Y) - HalfHeight) / HalfHeight,
            0.0f, vNow[3]};
    if (Dragging) Update();
}

void TArcball::BeginDrag() {
    Dragging = true;
    vDown = vNow;
}

void TArcball::EndDrag() {
    vDown = vNow;
    // The finished drag is folded into mDown, so the next drag composes on top of it.
    mDown = mNow;
    Dragging = false;
}

TVector4F TArcball::MouseOnSphere(const TVector4F& V) {
    const float m = V[0] * V[0] + V[1] * V[1];
    // Points outside the unit circle are pulled onto its rim in z = 0, e.g. (3, 4) becomes (0.6,
    // 0.8, 0); inside it they are lifted onto the hemisphere, e.g. (0.6, 0) gets z = 0.8.
    if (m > 1.0f) {
        const float s = std::sqrt(m);
        return {V[0] / s, V[1] / s, 0.0f, 0.0f};
    }
    return {V[0], V[1], std::sqrt(1.0f - m), 0.0f};
}

TQuaternion TArcball::FromBallPoints(const TVector4F& A, const TVector4F& B) {
    // Cross product as vector part, dot product as w: for unit points this turns by twice their
    // angle, so (1,0,0) to (0,1,0) gives (0,0,1,0), a half turn about z.
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0],
            A[0] * B[0] + A[1] * B[1] + A[2] * B[2]};
}

void TArcball::ToBallPoints(const TQuaternion& Q, TVector4F& From, TVector4F& To) {
    const float s = std::sqrt(Q[0] * Q[0] + Q[1] * Q[1]);
    From = s == 0.0f ? TVector4F{0, 1, 0, 0} : TVector4F{-Q[1] / s, Q[0] / s, 0, 0};
    To = {Q[3] * From[0] - Q[2] * From[1], Q[3] * From[1] + Q[2] * From[0], Q[0] * From[1] - Q[1] * From[0], 0};
    if (Q[3] < 0.0f) {
        From[0] = -From[0];
        From[1] = -From[1];
    }
}

TQuaternion TArcball::QuaternionMultiply(const TQuaternion& L, const TQuaternion& R) {
    const float xL = L[0], yL = L[1], zL = L[2], wL = L[3];
    const float xR = R[0], yR = R[1], zR = R[2], wR = R[3];
    return {wL * xR + xL * wR + yL * zR - zL * yR, wL * yR + yL * wR + zL * xR - xL * zR,
            wL * zR + zL * wR + xL * yR - yL * xR, wL * wR - xL * xR - yL * yR - zL * zR};
}

TMatrix4F TArcball::QuaternionToMatrix(const TQuaternion& Q) {
    const float x = Q[0], y = Q[1], z = Q[2], w = Q[3];
    const float n = x * x + y * y + z * z + w * w;
    // Dividing by the squared norm scales out non-unit quaternions; a zero quaternion gives s = 0
    // and so the identity matrix.
    const float s = n == 0.0f ? 0.0f : 2.0f / n;
    const float xx = s * x * x, yy = s * y * y, zz = s * z * z;
    const float xy = s * x * y, xz = s * x * z, yz = s * y * z;
    const float wx = s * w * x, wy = s * w * y, wz = s * w * z;
    TMatrix4F M;
    M[0][0] = 1 - (yy + zz), M[0][1] = xy + wz, M[0][2] = xz - wy, M[0][3] = 0;
    M[1][0] = xy - wz, M[1][1] = 1 - (xx + zz), M[1][2] = yz + wx, M[1][3] = 0;
    M[2][0] = xz + wy, M[2][1] = yz - wx, M[2][2] = 1 - (xx + yy), M[2][3] = 0;
    M[3][0] = 0, M[3][1] = 0, M[3][2] = 0, M[3][3] = 1;
    return M;
}

void TArcball::Update() {
    vFrom = MouseOnSphere(vDown);
    vTo = MouseOnSphere(vNow);
    if (Dragging) {
        qDrag = FromBallPoints(vFrom, vTo);
        qNow = QuaternionMultiply(qDrag, qDown);
    }
    ToBallPoints(qDown, vrFrom, vrTo);
    const TQuaternion Conjugate{-qNow[0], -qNow[1], -qNow[2], qNow[3]};
    // Built from mDown and the vDown anchor rather than from the last mNow, so each call
    // recomputes the whole drag instead of adding small steps.
    mNow = MatrixMultiplyF(mDown, QuaternionToMatrix(Conjugate));
}

namespace {

TVector4F Bisect(const TVector4F& A, const TVector4F& B) {
    const float x = A[0] + B[0], y = A[1] + B[1], z = A[2] + B[2];
    const float n = std::sqrt(x * x + y * y + z * z);
    if (n < 1e-5f) return {0, 0, 0, 0};
    return {x / n, y / n, z / n, 0};
}

TPoint3D ToPoint(const TVector4F& V) { return {V[0], V[1], V[2]}; }

}  // namespace

void TArcball::Draw(TRenderContext& RC) const {
    if (!Dragging) return;
    // Both matrices are saved and set to identity, so the unit circle drawn below lines up with
    // the [-1, 1] ball coordinates.
    RC.MatrixMode(TMatrixMode::Projection);
    RC.PushMatrix();
    RC.LoadIdentity();
    RC.MatrixMode(TMatrixMode::ModelView);
    RC.PushMatrix();
    RC.LoadIdentity();
    RC.Disable(TCapability::Lighting);
    RC.Color({0.5f, 0.5f, 1.0f, 0.0f});
    RC.LineWidth(3.0f);
    RC.PointSize(10.0f);
    RC.Begin(TPrimitive::LineLoop);
    for (int i = 0; i < 64; ++i) {
        const double a = kTwoPi * i / 64.0;
        RC.Vertex({std::cos(a), std::sin(a), 0.0});
    }
    RC.End();
    RC.Begin(TPrimitive::Points);
    RC.Vertex(ToPoint(vFrom));
    RC.Vertex(ToPoint(vTo));
    RC.End();
    // The arc from vFrom to vTo by repeated reflection: 17 points, the second found by 4 bisections.
    TVector4F Arc[17];
    Arc[0] = vFrom;
    Arc[16] = vTo;
    Arc[1] = vTo;
    for (int i = 0; i < 4; ++i) Arc[1] = Bisect(Arc[0], Arc[1]);
    // d is twice the cosine of the step angle; P(i) = d·P(i-1) − P(i-2) then walks the great
    // circle in equal steps to fill Arc[2..15].
    const float d = 2.0f * (Arc[0][0] * Arc[1][0] + Arc[0][1] * Arc[1][1] + Arc[0][2] * Arc[1][2]);
    for (int i = 2; i < 16; ++i)
        for (size_t c = 0; c < 3; ++c) Arc[i][c] = d * Arc[i - 1][c] - Arc[i - 2][c];
    RC.Begin(TPrimitive::LineStrip);
    for (const auto& P : Arc) RC.Vertex(ToPoint(P));
    RC.End();
    RC.Enable(TCapability::Lighting);
    RC.MatrixMode(TMatrixMode::Projection);
    RC.PopMatrix();
    RC.MatrixMode(TMatrixMode::ModelView);
    RC.PopMatrix();
}

void TArcball::SaveToNode(TUniversalObject* Node) const {
    if (!Node) return;
    int32_t Id = kFirstStateId;
    // Six vectors of four floats take ids 1000–1023; mDown follows column by column at 1024–1039,
    // e.g. mDown[1][2] at 1000 + 24 + 8 + 1 = 1033.
    for (const TVector4F* V : {&vDown, &vNow, &qDrag, &qDown, &vrFrom, &vrTo})
        for (const float c : *V) Node->SetShortSingle(Id++, c);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) Node->SetShortSingle(kFirstStateId + 24 + 4 * c + r, mDown[r][c]);
}

void TArcball::LoadFromNode(const TUniversalObject* Node) {
    if (Node) {
        int32_t Id = kFirstStateId;
        for (TVector4F* V : {&vDown, &vNow, &qDrag, &qDown, &vrFrom, &vrTo})
            for (float& c : *V) c = Node->ShortSingle(Id++);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) mDown[r][c] = Node->ShortSingle(kFirstStateId + 24 + 4 * c + r);
    }
    // qNow, mNow, vFrom and vTo are not stored; forcing Dragging on makes Update rebuild qNow from
    // qDrag and qDown, and the flag ends off either way.
    Dragging = true;
    Update();
    Dragging = false;
}

}  // namespace zeth::cad
