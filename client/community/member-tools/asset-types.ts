import { BadgeColour } from './colour-badge.component';

export interface AssetType {
  label: string;
  badge: BadgeColour;
}

const ASSET_TYPES: readonly AssetType[] = [
  { label: 'Stock', badge: 'blue' },
  { label: 'ETF', badge: 'green' },
  { label: 'Futures', badge: 'yellow' },
  { label: 'Crypto', badge: 'purple' },
  { label: 'Other', badge: 'grey' },
  { label: 'Call', badge: 'teal' },
  { label: 'Put', badge: 'red' },
];

const UNKNOWN: AssetType = { label: 'Stock', badge: 'grey' };

/** The label and badge of a position's asset type; values outside the table read as a grey "Stock". */
export function assetType(value: number): AssetType {
  return (Number.isInteger(value) && ASSET_TYPES[value]) || UNKNOWN;
}
