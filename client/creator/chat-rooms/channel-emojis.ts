/** The emoji library of the channel form, by category. */
export const CHANNEL_EMOJI_CATEGORIES: readonly { name: string; emojis: readonly string[] }[] = [
  { name: 'Popular', emojis: ['💬', '👋', '🎉', '🔥', '✨', '⭐', '💡', '📣', '🚀', '🙌', '👀', '❤️'] },
  { name: 'Communication', emojis: ['💬', '🗣️', '📢', '📣', '📨', '✉️', '📬', '🎙️', '📻', '📡'] },
  { name: 'Topics', emojis: ['📚', '🎨', '🎵', '🎬', '📷', '🎮', '💻', '⚙️', '🔧', '🧪', '🔬', '📊', '📈', '💼', '🎯', '🏆'] },
  { name: 'Lifestyle', emojis: ['🍳', '🏋️', '🧘', '🏃', '🚴', '🏊', '🌱', '🌿', '🌸', '☕', '🍷', '🎂', '✈️', '🏕️', '🏖️'] },
  { name: 'Nature', emojis: ['🌍', '🌞', '🌙', '⭐', '🌈', '🔥', '💧', '🌊', '🌲', '🌸', '🐾', '🦋'] },
  { name: 'Faces', emojis: ['😀', '😂', '🥳', '😍', '🤩', '🤔', '😎', '🙌', '👏', '💪', '🫶', '🤝'] },
  { name: 'Symbols', emojis: ['❤️', '🧡', '💛', '💚', '💙', '💜', '⚡', '💎', '🏅', '🎖️', '🔒', '🗝️', '💯', '✅', '⚠️', '🚨'] },
];
