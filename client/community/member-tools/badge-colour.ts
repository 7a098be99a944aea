/** The named badge colours of the member pages (asset types, commission states). */
export type BadgeColour = 'blue' | 'green' | 'yellow' | 'purple' | 'grey' | 'teal' | 'red';

interface BadgeLook {
  background: string;
  color: string;
}

// Tinted backgrounds with a text colour that stays readable on both themes.
const LOOKS: Record<BadgeColour, BadgeLook> = {
  blue: { background: 'rgba(59, 130, 246, 0.18)', color: '#60a5fa' },
  green: { background: 'rgba(34, 197, 94, 0.18)', color: '#22c55e' },
  yellow: { background: 'rgba(234, 179, 8, 0.2)', color: '#d4a106' },
  purple: { background: 'rgba(168, 85, 247, 0.2)', color: '#b57cf6' },
  grey: { background: 'rgba(148, 163, 184, 0.2)', color: '#94a3b8' },
  teal: { background: 'rgba(20, 184, 166, 0.2)', color: '#14b8a6' },
  red: { background: 'rgba(239, 68, 68, 0.18)', color: '#f87171' },
};

export function badgeLook(colour: BadgeColour): BadgeLook {
  return LOOKS[colour];
}
