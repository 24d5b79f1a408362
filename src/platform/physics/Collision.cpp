// Collision: the other side's object and safe access to the contact points.
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace volley::physics {

engine::GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

const ContactPoint& Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount || index >= MaxContacts) return contacts[0];
  return contacts[static_cast<size_t>(index)];
}

}  // namespace volley::physics
